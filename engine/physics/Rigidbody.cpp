#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Defined in PhysicsWorld.cpp; declared here rather than in a header so that no header of ours
// names a Bullet type.
namespace bullet {
btVector3 ToBt(Vector3 v);
Vector3 FromBt(const btVector3& v);
/// The body's Bullet body once the world has built it (nullptr before).
btRigidBody* NativeBodyOf(PhysicsWorld& world, const Rigidbody& body);

// Used by PhysicsWorld.cpp, which declares them itself.

/// A Bullet body for `rb` as its fields say now: dynamic, with the mass and the inertia of
/// `shape`, or kinematic. Its gravity is its own (the world's does not reach it).
std::unique_ptr<btRigidBody> CreateNativeBody(const Rigidbody& rb, btCollisionShape& shape, bool hasSolids,
                                              const btTransform& start, float friction, float restitution,
                                              Vector3 gravity) {
    const float mass = rb.isKinematic ? 0.0f : std::max(rb.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (!rb.isKinematic) {
        if (hasSolids) {
            shape.calculateLocalInertia(mass, inertia);
        } else {
            inertia = btVector3(1, 1, 1) * (0.1f * mass);
        }
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
    info.m_startWorldTransform = start;
    info.m_friction = friction;
    info.m_restitution = restitution;
    info.m_linearSleepingThreshold = 0.1f;
    info.m_angularSleepingThreshold = 0.1f;
    auto native = std::make_unique<btRigidBody>(info);
    native->setFlags(native->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    native->setGravity(ToBt(gravity));
    if (rb.isKinematic) {
        native->setCollisionFlags((native->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                  btCollisionObject::CF_KINEMATIC_OBJECT);
        native->setActivationState(DISABLE_DEACTIVATION);
    }
    return native;
}

/// Our drag slows a body by 1 / (1 + drag * dt) per step; Bullet's damping d by (1 - d)^dt.
void SetDamping(btRigidBody& native, float drag, float angularDrag, float fixedStep) {
    auto toBullet = [fixedStep](float d) {
        if (d <= 0.0f) return 0.0f;
        const float perStep = 1.0f / (1.0f + d * fixedStep);
        return std::clamp(1.0f - std::pow(perStep, 1.0f / fixedStep), 0.0f, 1.0f);
    };
    native.setDamping(toBullet(drag), toBullet(angularDrag));
}

} // namespace bullet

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
btRigidBody* DynamicNative(PhysicsWorld* world, const Rigidbody& body) {
    if (world == nullptr || body.isKinematic) return nullptr;
    btRigidBody* native = bullet::NativeBodyOf(*world, body);
    return native != nullptr && !native->isKinematicObject() ? native : nullptr;
}

} // namespace

Rigidbody::~Rigidbody() {
    if (world != nullptr) world->RemoveBody(*this);
}

// A linear or an angular velocity: Bullet's while the body is dynamic there, else the one set
// while the world had not caught up with a switch to dynamic.
Vector3 Rigidbody::ReadVelocity(bool angular) const {
    const std::optional<Vector3>& pending = angular ? pendingAngularVelocity : pendingVelocity;
    if (pending) return *pending;
    btRigidBody* native = DynamicNative(world, *this);
    if (native == nullptr) return Vector3::Zero();
    return bullet::FromBt(angular ? native->getAngularVelocity() : native->getLinearVelocity());
}

void Rigidbody::WriteVelocity(bool angular, Vector3 value) {
    if (world == nullptr || isKinematic) return;
    btRigidBody* native = DynamicNative(world, *this);
    if (native == nullptr) {
        (angular ? pendingAngularVelocity : pendingVelocity) = value;
    } else if (angular) {
        native->setAngularVelocity(bullet::ToBt(value));
    } else {
        native->setLinearVelocity(bullet::ToBt(value));
    }
    if (native != nullptr) native->activate(true);
}

Vector3 Rigidbody::GetVelocity() const { return ReadVelocity(false); }
void Rigidbody::SetVelocity(Vector3 velocity) { WriteVelocity(false, velocity); }
Vector3 Rigidbody::GetAngularVelocity() const { return ReadVelocity(true); }
void Rigidbody::SetAngularVelocity(Vector3 angularVelocity) { WriteVelocity(true, angularVelocity); }

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic || world == nullptr) return;
    const float m = mass > 0.0f ? mass : 1.0f;
    switch (mode) {
    case ForceMode::Force: pendingForce += force; break;
    case ForceMode::Acceleration: pendingForce += force * m; break;
    case ForceMode::Impulse: pendingImpulse += force; break;
    case ForceMode::VelocityChange: pendingImpulse += force * m; break;
    }
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* native = DynamicNative(world, *this);
    return native != nullptr && native->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (btRigidBody* native = DynamicNative(world, *this)) {
        native->setLinearVelocity(btVector3(0, 0, 0));
        native->setAngularVelocity(btVector3(0, 0, 0));
        native->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (btRigidBody* native = DynamicNative(world, *this)) native->activate(true);
}

void Rigidbody::JoinWorld(PhysicsWorld& physics) { physics.AddBody(*this); }

void Rigidbody::LeaveWorld(PhysicsWorld& physics) { physics.RemoveBody(*this); }

} // namespace engine
