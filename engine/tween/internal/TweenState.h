#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/tween/Easing.h"

namespace engine {

class Object;

/// The manager's side of one timed change; game code holds a Tween handle instead. A change reads
/// its start value when it first advances, then applies eased fractions of the way to its end value.
class TweenState {
public:
    virtual ~TweenState();

    /// Ends silently (no completion) once its target is destroyed; true when it has none.
    virtual bool IsTargetAlive() const;
    /// True when it changes `object` (or a component of `object` when that is a GameObject).
    virtual bool Targets(const Object& object) const;
    /// True when its target is an object that is still alive (so it outlives a scene unload).
    virtual bool HasLiveObjectTarget() const;
    /// Moves on by dt seconds: reads the start value the first time, applies the eased value, and
    /// at the end applies the final value and runs the completion. Returns the time left over when
    /// it finished in this call, or a negative value while it runs (or was killed).
    virtual double Advance(double dt);
    /// Jumps to the final value and runs the completion.
    virtual void Complete();

    bool IsDone() const { return finished || killed; }

    float duration = 0.0f;
    Ease ease = Easing::kDefault;
    std::function<void()> onComplete;
    std::function<void()> begin;      ///< reads the start value
    std::function<void(float)> apply; ///< writes the value at an eased fraction
    Ref<Object> target;               ///< an object whose destruction ends the change
    bool hasTarget = false;
    std::weak_ptr<const void> asset; ///< a non-object target (a material) whose release ends it
    bool hasAsset = false;

    bool started = false;
    bool finished = false;
    bool killed = false;
    bool inSequence = false;
    double elapsed = 0.0;
};

} // namespace engine
