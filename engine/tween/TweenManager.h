#pragma once

#include <memory>
#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {

class Object;
class TweenState;

/// Runs the current engine's timed value changes in Phase::Tween, in the order they were created
/// (so of two changes on one value the later one wins each frame). Changes never cancel each
/// other, keep running on inactive objects, end silently when their target is destroyed, and end
/// with their scene unless their target is a persistent object.
class TweenManager : public Subsystem {
public:
    /// The current engine's manager (created on first use).
    static TweenManager& Get();

    /// Starts running `state` from the next Phase::Tween on.
    void Add(std::shared_ptr<TweenState> state);
    /// Kills (or completes, then ends) every change that targets `object`; returns how many.
    int KillTweensOf(const Object& object, bool complete);
    /// Changes created and not yet ended (steps of a sequence count with their sequence).
    int GetActiveCount() const;

    void OnPhase(Phase phase, float dt) override;
    void OnSceneUnloaded(Scene& scene) override;

private:
    std::vector<std::shared_ptr<TweenState>> tweens;
};

} // namespace engine
