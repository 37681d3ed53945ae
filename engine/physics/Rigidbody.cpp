/*
 * Gives a body's velocity, force and sleep calls their effect, either at once on its Bullet object
 * or by storing them until the physics world catches up. DynamicNative decides which: it yields an
 * object only when both the isKinematic field and Bullet say the body is dynamic. Velocities go
 * straight through when it does and are kept as pending values when it does not, while forces are
 * always summed for the next step.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/internal/BulletScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

CATGAME_REGISTER_ENUM(ForceMode, {{"Force", ForceMode::Force},
                                  {"Acceleration", ForceMode::Acceleration},
                                  {"Impulse", ForceMode::Impulse},
                                  {"VelocityChange", ForceMode::VelocityChange}});

CATGAME_REGISTER_TYPE(Rigidbody, Behaviour) {
    type.Field("mass", &Rigidbody::mass);
    type.Field("drag", &Rigidbody::drag);
    type.Field("angularDrag", &Rigidbody::angularDrag);
    type.Field("useGravity", &Rigidbody::useGravity);
    type.Field("isKinematic", &Rigidbody::isKinematic);
    type.Method("WakeUp", &Rigidbody::WakeUp);
    type.Method("Sleep", &Rigidbody::Sleep);
    type.Method("SetKinematic", &Rigidbody::SetKinematic);
}

namespace {

// The Bullet body when it is simulated as dynamic (the kind the fields ask for).
BulletScene::Object* DynamicNative(PhysicsWorld* world, const Rigidbody& body) {
    // The field can change at any time but Bullet's own state follows later, so both are checked.
    // Null also covers a body the world has not built yet.
    if (world == nullptr || body.isKinematic)
        return nullptr;
    BulletScene::Object* native = world->FindNative(body);
    return native != nullptr && !BulletScene::IsKinematic(*native) ? native : nullptr;
}

} // namespace

// Unregisters here because a base class destructor could no longer reach this class's LeaveWorld
// override.
Rigidbody::~Rigidbody() {
    if (world != nullptr)
        world->RemoveBody(*this);
}

// A linear or an angular velocity: Bullet's while the body is dynamic there, else the one set
// while the world had not caught up with a switch to dynamic.
Vector3 Rigidbody::ReadVelocity(bool angular) const {
    // A stored value is looked at first, so reading a velocity back just after setting it gives
    // the value that was set.
    const std::optional<Vector3>& pending = angular ? pendingAngularVelocity : pendingVelocity;
    if (pending)
        return *pending;
    BulletScene::Object* native = DynamicNative(world, *this);
    if (native == nullptr)
        return Vector3::Zero();
    return angular ? BulletScene::GetAngularVelocity(*native) : BulletScene::GetVelocity(*native);
}

void Rigidbody::WriteVelocity(bool angular, Vector3 value) {
    if (world == nullptr || isKinematic)
        return;
    BulletScene::Object* native = DynamicNative(world, *this);
    // In the world and meant to be dynamic, but Bullet has no dynamic object yet. A later write
    // replaces the stored value.
    if (native == nullptr) {
        (angular ? pendingAngularVelocity : pendingVelocity) = value;
        return;
    }
    if (angular) {
        BulletScene::SetAngularVelocity(*native, value);
    } else {
        BulletScene::SetVelocity(*native, value);
    }
    // Bullet does not move a sleeping body, so the new velocity would otherwise show no motion.
    BulletScene::Wake(*native);
}

Vector3 Rigidbody::GetVelocity() const {
    return ReadVelocity(false);
}
void Rigidbody::SetVelocity(Vector3 velocity) {
    WriteVelocity(false, velocity);
}
Vector3 Rigidbody::GetAngularVelocity() const {
    return ReadVelocity(true);
}
void Rigidbody::SetAngularVelocity(Vector3 angularVelocity) {
    WriteVelocity(true, angularVelocity);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic || world == nullptr)
        return;
    // The mass is read at the time of the call, with 1 standing in for zero or negative values. At
    // mass 2, a VelocityChange of 3 m/s is stored as an impulse of 6 N s, which divided by the
    // mass gives 3 again.
    const float m = mass > 0.0f ? mass : 1.0f;
    switch (mode) {
    case ForceMode::Force:
        pendingForce += force;
        break;
    case ForceMode::Acceleration:
        pendingForce += force * m;
        break;
    case ForceMode::Impulse:
        pendingImpulse += force;
        break;
    case ForceMode::VelocityChange:
        pendingImpulse += force * m;
        break;
    }
}

// False as well for a kinematic body or one without a dynamic Bullet object.
bool Rigidbody::IsSleeping() const {
    BulletScene::Object* native = DynamicNative(world, *this);
    return native != nullptr && BulletScene::IsSleeping(*native);
}

// Unlike a velocity, a sleep or wake request is not stored: without a dynamic Bullet object it is
// dropped.
void Rigidbody::Sleep() {
    if (BulletScene::Object* native = DynamicNative(world, *this))
        BulletScene::Sleep(*native);
}

void Rigidbody::WakeUp() {
    if (BulletScene::Object* native = DynamicNative(world, *this))
        BulletScene::Wake(*native);
}

void Rigidbody::JoinWorld(PhysicsWorld& physics) {
    physics.AddBody(*this);
}

void Rigidbody::LeaveWorld(PhysicsWorld& physics) {
    physics.RemoveBody(*this);
}

} // namespace engine
