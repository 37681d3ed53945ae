#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class PhysicsWorld;

/// Base of the physics components (colliders, bodies, joints): in the engine's physics world while
/// enabled on an active object, out of it otherwise.
class PhysicsComponent : public Behaviour {
public:
    /// In a physics world now.
    bool IsInWorld() const { return world != nullptr; }

    void OnEnable() final;
    void OnDisable() final;

protected:
    void OnDetached() override;
    virtual void JoinWorld(PhysicsWorld& physics) = 0;
    virtual void LeaveWorld(PhysicsWorld& physics) = 0;

    /// The world it is in (the world sets and clears it).
    PhysicsWorld* world = nullptr;

private:
    friend class PhysicsWorld;
};

} // namespace engine
