#include "engine/physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Defined in PhysicsWorld.cpp; declared here rather than in a header so that no header of ours
// names a Bullet type.
namespace bullet {
btVector3 ToBt(Vector3 v);
btQuaternion ToBt(Quaternion q);
} // namespace bullet

CATGAME_REGISTER_TYPE(Joint, Behaviour) {
    type.Field("connectedBody", &Joint::connectedBody);
    type.Field("anchor", &Joint::anchor);
    type.Field("axis", &Joint::axis);
    type.Field("enableCollision", &Joint::enableCollision);
}

struct JointFrames {
    // The joint frame (x: the joint axis, y: the swing axis) in both bodies' object frames, taken
    // from the poses at the first call and kept, so the rest pose survives rebuilds of the bodies.
    static void Take(Joint& joint, const Transform* connected) {
        if (joint.framesTaken) return;
        const Transform& t = joint.GetTransform();
        const Vector3 x = t.TransformDirection(joint.axis).Normalized();
        Vector3 hint = Vector3::Up();
        if (const auto* cone = dynamic_cast<const ConeTwistJoint*>(&joint)) hint = t.TransformDirection(cone->swingAxis);
        Vector3 y = (hint - x * Vector3::Dot(hint, x)).Normalized();
        if (y == Vector3::Zero()) {
            y = Vector3::Cross(std::fabs(x.y) < 0.9f ? Vector3::Up() : Vector3::Right(), x).Normalized();
        }
        const Vector3 position = t.TransformPoint(joint.anchor);
        const Quaternion rotation = Quaternion::LookRotation(Vector3::Cross(x, y), y);
        const Quaternion toA = Quaternion::Inverse(t.GetRotation());
        joint.framePositionA = toA * (position - t.GetPosition());
        joint.frameRotationA = toA * rotation;
        joint.framePositionB = position;
        joint.frameRotationB = rotation;
        if (connected != nullptr) {
            const Quaternion toB = Quaternion::Inverse(connected->GetRotation());
            joint.framePositionB = toB * (position - connected->GetPosition());
            joint.frameRotationB = toB * rotation;
        }
        joint.framesTaken = true;
    }

    static btTransform InA(const Joint& joint, Vector3 centerOfMassA) {
        return btTransform(bullet::ToBt(joint.frameRotationA), bullet::ToBt(joint.framePositionA - centerOfMassA));
    }
    static btTransform InB(const Joint& joint, Vector3 centerOfMassB) {
        return btTransform(bullet::ToBt(joint.frameRotationB), bullet::ToBt(joint.framePositionB - centerOfMassB));
    }
};

namespace bullet {

// The constraint for `joint` between a (its own body) and b (its connected body, or nullptr for
// the world), each body's centre of mass given in its object frame.
std::unique_ptr<btTypedConstraint> BuildConstraint(Joint& joint, btRigidBody& a, Vector3 centerOfMassA, btRigidBody* b,
                                                   Vector3 centerOfMassB) {
    Rigidbody* connected = joint.connectedBody.Get();
    JointFrames::Take(joint, connected != nullptr ? &connected->GetTransform() : nullptr);
    const btTransform fa = JointFrames::InA(joint, centerOfMassA);
    const btTransform fb = JointFrames::InB(joint, centerOfMassB);
    if (const auto* hinge = dynamic_cast<const HingeJoint*>(&joint)) {
        // Bullet hinges turn about the frame's z: carry our x there.
        const btTransform turn(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
        auto native = b != nullptr ? std::make_unique<btHingeConstraint>(a, *b, fa * turn, fb * turn)
                                   : std::make_unique<btHingeConstraint>(a, fa * turn);
        if (hinge->useLimits) native->setLimit(hinge->minAngle * Mathf::kDeg2Rad, hinge->maxAngle * Mathf::kDeg2Rad);
        return native;
    }
    if (const auto* cone = dynamic_cast<const ConeTwistJoint*>(&joint)) {
        auto native = b != nullptr ? std::make_unique<btConeTwistConstraint>(a, *b, fa, fb)
                                   : std::make_unique<btConeTwistConstraint>(a, fa);
        // Bullet's swing span 1 turns about the frame's z, span 2 about its y.
        native->setLimit(cone->swing2Limit * Mathf::kDeg2Rad, cone->swing1Limit * Mathf::kDeg2Rad,
                         cone->twistLimit * Mathf::kDeg2Rad);
        return native;
    }
    if (b != nullptr) return std::make_unique<btPoint2PointConstraint>(a, *b, fa.getOrigin(), fb.getOrigin());
    return std::make_unique<btPoint2PointConstraint>(a, fa.getOrigin());
}

} // namespace bullet

Joint::~Joint() {
    if (world != nullptr) world->RemoveJoint(*this);
}

bool Joint::IsActive() const { return world != nullptr && world->IsJointActive(*this); }

void Joint::JoinWorld(PhysicsWorld& physics) { physics.AddJoint(*this); }

void Joint::LeaveWorld(PhysicsWorld& physics) { physics.RemoveJoint(*this); }

} // namespace engine
