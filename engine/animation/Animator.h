#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorClipInfo.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/AnimatorStateMachine.h"
#include "engine/animation/HeadLookAt.h"
#include "engine/animation/HumanBone.h"
#include "engine/animation/HumanBoneMap.h"
#include "engine/animation/TargetMatching.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

/// Plays an AnimatorController on its object, once per frame after the routines (the Animation
/// phase): state machines, animation events to the object's components, target matching, then the
/// IK pass. Its clips animate no bones: bones keep what code writes.
///
/// A disabled animator does nothing (no events, no IK pass) and keeps its state; its object shown
/// again restarts from the default states with parameters at their defaults.
class Animator : public Behaviour {
public:
    // Scene data.
    std::shared_ptr<AnimatorController> controller; ///< "animators/<name>"
    float speed = 1.0f; ///< scales state time, transitions and events; below 0 counts as 0
    HumanBoneMap bones;

    [[nodiscard]] const std::shared_ptr<AnimatorController>& GetController() const { return controller; }
    /// Starts the new controller from its default states.
    void SetController(std::shared_ptr<AnimatorController> value);
    [[nodiscard]] float GetSpeed() const { return speed; }
    void SetSpeed(float value) { speed = value; }

    // Parameters. A name the controller lacks (or of another type) is reported once and ignored;
    // getters then answer false / 0.
    /// Stays set until a transition that tests it starts.
    void SetTrigger(std::string_view parameter);
    void ResetTrigger(std::string_view parameter);
    void SetBool(std::string_view parameter, bool value);
    [[nodiscard]] bool GetBool(std::string_view parameter);
    void SetFloat(std::string_view parameter, float value);
    [[nodiscard]] float GetFloat(std::string_view parameter);
    void SetInteger(std::string_view parameter, int value);
    [[nodiscard]] int GetInteger(std::string_view parameter);

    // What plays. A layer that does not exist answers an empty info, false and no clips.
    [[nodiscard]] int GetLayerCount();
    /// During a transition: the source state.
    [[nodiscard]] AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);
    /// During a transition: the destination; otherwise an empty info.
    [[nodiscard]] AnimatorStateInfo GetNextAnimatorStateInfo(int layer);
    /// From the frame a transition starts until the frame it completes.
    [[nodiscard]] bool IsInTransition(int layer);
    [[nodiscard]] std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer);
    [[nodiscard]] std::vector<AnimatorClipInfo> GetNextAnimatorClipInfo(int layer);

    // Look-at: only inside OnAnimatorIK; each pass starts with none. Turns the head and neck,
    // never the eyes.
    void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f,
                         float eyesWeight = 0.0f, float clampWeight = 0.5f);
    void SetLookAtPosition(Vector3 position);

    /// Moves this object so that `bone` reaches `position` (each axis scaled by `positionWeights`)
    /// and turns it towards `rotation` by `rotationWeight`, spread over the window [start, end] of
    /// the current layer-0 state's normalised time and complete at its end. A request made after
    /// this loop's window applies to the next loop's; it replaces a pending one. Ignored while
    /// layer 0 is in transition, while the animator is disabled, or for a bone not in the map.
    void MatchTarget(Vector3 position, Quaternion rotation, HumanBone bone, Vector3 positionWeights,
                     float rotationWeight, float startNormalizedTime, float endNormalizedTime);
    /// From an accepted request until its window ends (or layer 0 changes state).
    [[nodiscard]] bool IsMatchingTarget() const { return matching.IsActive(); }

    /// The transform the bone map names for `bone`, nullptr when none.
    [[nodiscard]] Transform* GetBoneTransform(HumanBone bone) const { return bones.Get(bone); }
    void SetBoneTransform(HumanBone bone, Transform* transform) { bones.Set(bone, transform); }

    /// One evaluation (engine: the Animation phase). `dt` in seconds of frame time.
    void Evaluate(float dt);

protected:
    void OnAttached() override;
    void OnHierarchyActivated() override;

private:
    struct LookAtRequest {
        bool set = false;
        float weight = 0.0f;
        float headWeight = 1.0f;
        float clampWeight = 0.5f;
        bool hasPosition = false;
        Vector3 position;
    };

    /// Brings the state machine to the `controller` field (scene data or code may have changed it).
    void SyncController();
    /// The parameter's index when it exists with that type; reports it once otherwise.
    int Parameter(std::string_view parameter, AnimatorParameterType type);
    [[nodiscard]] bool StillRunning(std::uint64_t restartsBefore) const;
    void ApplyTargetMatching();
    void DispatchEvents(const std::vector<AnimatorStateMachine::FiredEvent>& events,
                        std::uint64_t restartsBefore);
    void RunIkPass(std::uint64_t restartsBefore);
    void WarnOnce(const std::string& key, const std::string& message);
    [[nodiscard]] std::string Describe() const;

    AnimatorStateMachine machine;
    TargetMatching matching;
    HeadLookAt lookAt;
    LookAtRequest lookAtRequest;
    bool insideIkPass = false;
    std::uint64_t restarts = 0; ///< counts state machine restarts, so an event can tell it happened
    std::vector<std::string> warned;
};

} // namespace engine
