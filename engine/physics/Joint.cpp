/*
 * Ties a joint to the physics world and fixes its rest pose. TakeFrames turns the anchor and axis
 * into one world-space frame, then expresses it relative to each body; later calls keep that
 * result, so editing the fields afterwards does not move the frames.
 */
#include "engine/physics/Joint.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

CATGAME_REGISTER_TYPE(Joint, Behaviour) {
    type.Field("connectedBody", &Joint::connectedBody);
    type.Field("anchor", &Joint::anchor);
    type.Field("axis", &Joint::axis);
    type.Field("enableCollision", &Joint::enableCollision);
}

// The joint frame (x: the joint axis, y: the swing axis) in both bodies' object frames, taken from
// the poses at the first call and kept, so the rest pose survives rebuilds of the bodies.
void Joint::TakeFrames(const Transform* connected) {
    if (framesTaken)
        return;
    const Transform& t = GetTransform();
    const Vector3 x = t.TransformDirection(axis).Normalized();
    Vector3 hint = Vector3::Up();
    if (const auto* cone = dynamic_cast<const ConeTwistJoint*>(this))
        hint = t.TransformDirection(cone->swingAxis);
    // Removes the part of the hint that lies along x, leaving y square to it. A hint parallel to x
    // leaves zero, and the fallback below takes over.
    Vector3 y = (hint - x * Vector3::Dot(hint, x)).Normalized();
    if (y == Vector3::Zero())
        y = Vector3::Cross(std::fabs(x.y) < 0.9f ? Vector3::Up() : Vector3::Right(), x).Normalized();
    const Vector3 position = t.TransformPoint(anchor);
    const Quaternion rotation = Quaternion::LookRotation(Vector3::Cross(x, y), y);
    const Quaternion toA = Quaternion::Inverse(t.GetRotation());
    // Only position and rotation are undone, so any scale that TransformPoint applied to the
    // anchor stays in the offset.
    framePositionA = toA * (position - t.GetPosition());
    frameRotationA = toA * rotation;
    // Without a connected body, side B is the world itself, so the world pose stands.
    framePositionB = position;
    frameRotationB = rotation;
    if (connected != nullptr) {
        const Quaternion toB = Quaternion::Inverse(connected->GetRotation());
        framePositionB = toB * (position - connected->GetPosition());
        frameRotationB = toB * rotation;
    }
    framesTaken = true;
}

Joint::~Joint() {
    if (world != nullptr)
        world->RemoveJoint(*this);
}

bool Joint::IsActive() const {
    return world != nullptr && world->IsJointActive(*this);
}

void Joint::JoinWorld(PhysicsWorld& physics) {
    physics.AddJoint(*this);
}

void Joint::LeaveWorld(PhysicsWorld& physics) {
    physics.RemoveJoint(*this);
}

} // namespace engine
