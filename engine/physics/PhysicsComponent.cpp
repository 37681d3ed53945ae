/*
 * Joins the engine's physics world on enable and leaves it on disable or detach; a null `world`
 * skips the leaving.
 */
#include "engine/physics/PhysicsComponent.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void PhysicsComponent::OnEnable() {
    JoinWorld(Engine::Current().GetSubsystem<PhysicsWorld>());
}

void PhysicsComponent::OnDisable() {
    if (world != nullptr)
        LeaveWorld(*world);
}

void PhysicsComponent::OnDetached() {
    if (world != nullptr)
        LeaveWorld(*world);
}

} // namespace engine
