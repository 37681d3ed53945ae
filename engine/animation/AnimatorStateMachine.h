#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorClipInfo.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"

namespace engine {

/// The running state of one controller: parameter values and, per layer, the current state, a
/// transition in progress and its destination. Knows nothing of objects: the Animator component
/// feeds it time and delivers the events it reports.
class AnimatorStateMachine {
public:
    struct ParameterValue {
        bool boolValue = false; ///< also a trigger's latch
        float floatValue = 0.0f;
        int intValue = 0;
    };

    /// An event whose clip time was crossed during a step.
    struct FiredEvent {
        const AnimationEventData* event = nullptr;
        int layer = 0;
        float when = 0.0f; ///< fraction of the step at which it was crossed, for ordering
    };

    AnimatorStateMachine() = default;
    explicit AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller);

    /// Replaces the controller and restarts from its default states.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    [[nodiscard]] const std::shared_ptr<const AnimatorController>& GetController() const {
        return controller_;
    }

    /// Every layer back to its default state from time 0, parameters to their defaults, triggers cleared.
    void Reset();

    /// -1 when the controller has no parameter of that name.
    [[nodiscard]] int FindParameter(std::string_view name) const;
    [[nodiscard]] AnimatorParameterType GetParameterType(int index) const;
    [[nodiscard]] ParameterValue& GetParameter(int index);
    [[nodiscard]] const ParameterValue& GetParameter(int index) const;

    /// Advances every layer by `dt` seconds (already scaled by the animator's speed, >= 0): state
    /// times, transitions in progress, then new transitions. Appends the events crossed, in time order.
    void Step(float dt, std::vector<FiredEvent>& events);

    [[nodiscard]] int GetLayerCount() const;
    [[nodiscard]] AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    /// The destination while the layer is in transition, else an empty info.
    [[nodiscard]] AnimatorStateInfo GetNextStateInfo(int layer) const;
    [[nodiscard]] bool IsInTransition(int layer) const;
    [[nodiscard]] std::vector<AnimatorClipInfo> GetCurrentClipInfo(int layer) const;
    [[nodiscard]] std::vector<AnimatorClipInfo> GetNextClipInfo(int layer) const;

    /// Identifies one playing of the current state: changes whenever the layer enters a state (a
    /// re-entry too) or starts a transition. 0 for a layer that does not exist.
    [[nodiscard]] std::uint64_t GetCurrentPlayId(int layer) const;
    /// The current state's normalised time before and after the last step (equal when the state
    /// began in that step).
    [[nodiscard]] float GetPreviousNormalizedTime(int layer) const;
    [[nodiscard]] float GetCurrentNormalizedTime(int layer) const;
    [[nodiscard]] bool IsCurrentStateLooping(int layer) const;

private:
    struct Playback {
        int state = -1;
        double time = 0.0;         ///< seconds of clip time since the state began
        double previousTime = 0.0; ///< before the last advance
        bool fresh = true;         ///< not advanced yet: time 0 itself still counts as crossed
        bool firstAdvance = false; ///< the last advance was the state's first: it began at time 0
        std::uint64_t playId = 0;
    };
    struct LayerRuntime {
        Playback current;
        Playback next;
        bool inTransition = false;
        int transition = -1;
        double transitionTime = 0.0;
    };

    [[nodiscard]] const AnimatorLayerData* Layer(int layer) const;
    [[nodiscard]] const LayerRuntime* Runtime(int layer) const;
    Playback Begin(int state);
    void Advance(const AnimatorLayerData& layer, int layerIndex, Playback& playback, double dt,
                 std::vector<FiredEvent>& events) const;
    [[nodiscard]] bool ConditionsHold(const AnimatorTransitionData& transition) const;
    [[nodiscard]] static bool ExitTimeReached(const AnimatorTransitionData& transition,
                                              const AnimatorStateData& state, const Playback& playback);
    void StartTransition(const AnimatorLayerData& layer, LayerRuntime& runtime, int transitionIndex);
    [[nodiscard]] AnimatorStateInfo Info(int layer, const Playback& playback) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<ParameterValue> parameters_;
    std::vector<LayerRuntime> layers_;
    std::uint64_t nextPlayId_ = 1;
};

} // namespace engine
