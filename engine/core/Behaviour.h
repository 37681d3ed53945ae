#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

// Handler arguments defined by the physics module.
struct Collision;
class Collider;
struct ControllerColliderHit;

/// A component with an enabled flag and the engine's handlers. Handlers are virtual and empty; the
/// engine calls a module's overrides exactly like a game component's, so an override must not rely
/// on anyone calling a base version.
class Behaviour : public Component {
public:
    bool IsEnabled() const { return enabled; }
    /// OnEnable/OnDisable when the object is active in the hierarchy.
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit&) {}
    virtual void OnAnimatorIK(int /*layerIndex*/) {}

    /// Calls this component's registered no-argument method `method` after `delay` seconds of
    /// frame clock (0: at the next processing of delayed calls, after the current handler). Never
    /// cancelled; runs on inactive objects and disabled components; ends when the component is
    /// destroyed. An unknown method is reported with Log::Error and not scheduled.
    void Invoke(std::string_view method, float delay);

    /// Runs the routine's body at once up to its first wait; the engine resumes it within the
    /// frame. Stopped when the object is deactivated or the component destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    bool HasStarted() const { return started; }
    bool HasAwoken() const { return awoken; }

private:
    friend class Lifecycle;
    friend class FrameLoop;
    bool enabled = true;
    bool awoken = false;
    bool enableCalled = false; // OnEnable ran and OnDisable has not yet
    bool started = false;
};

} // namespace engine
