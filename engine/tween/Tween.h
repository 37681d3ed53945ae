#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Easing.h"

namespace engine {

class Object;
class TweenState;

/// A handle to one timed value change (see Tweens). Copies refer to the same change; a handle
/// outliving its change is harmless. Settings made in the frame the change was created apply from
/// its first step.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> state);

    Tween& SetEase(Ease ease);
    /// Runs once, right after the final value was applied; never when the change is killed or its
    /// target destroyed.
    Tween& OnComplete(std::function<void()> callback);
    /// Ties the change to an object: it ends silently when the object is destroyed and
    /// Tweens::KillTweensOf finds it (for getter/setter changes; the others know their target).
    Tween& SetTarget(Object* object);

    /// Created and neither finished nor killed.
    bool IsActive() const;
    bool IsComplete() const;
    /// Ends the change where it is; with `complete`, jumps to its final value and runs the
    /// completion first.
    void Kill(bool complete = false);
    /// Seconds.
    float GetDuration() const;
    float GetElapsed() const;

    explicit operator bool() const { return state != nullptr; }
    const std::shared_ptr<TweenState>& GetState() const { return state; }

protected:
    std::shared_ptr<TweenState> state;
};

} // namespace engine
