#pragma once

#include "engine/core/Phase.h"

namespace engine {

class Scene;

/// A module's per-engine state (physics world, tween manager, ...). Created on first use by
/// Engine::GetSubsystem, destroyed with the engine after every object. Subsystems get their calls
/// in the order they were created.
class Subsystem {
public:
    virtual ~Subsystem();
    /// dt: the frame's dt, or the fixed step for Phase::FixedStep.
    virtual void OnPhase(Phase /*phase*/, float /*dt*/) {}
    /// After the old scene's objects are destroyed.
    virtual void OnSceneUnloaded(Scene& /*scene*/) {}
    /// After the new scene's objects exist and had their Awake/OnEnable.
    virtual void OnSceneLoaded(Scene& /*scene*/) {}
};

} // namespace engine
