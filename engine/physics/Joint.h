#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsComponent.h"

namespace engine {

class Rigidbody;
class Transform;

/// Base of the joints: ties the Rigidbody on this object to `connectedBody` (or to a fixed point
/// in the world when it is empty) at `anchor`. The joint's rest pose is the bodies' poses when it
/// is first simulated.
class Joint : public PhysicsComponent {
public:
    ~Joint() override;

    Ref<Rigidbody> connectedBody;
    Vector3 anchor;                  ///< local point on this object
    Vector3 axis = Vector3::Right(); ///< local: the hinge axis, or the twist axis
    bool enableCollision = false;    ///< whether the two bodies still collide with each other

    /// Simulated now (both bodies in the world).
    bool IsActive() const;

protected:
    void JoinWorld(PhysicsWorld& physics) override;
    void LeaveWorld(PhysicsWorld& physics) override;

private:
    friend class PhysicsWorld;
    /// Takes the frames from the poses now, the first time only.
    void TakeFrames(const Transform* connected);
    // The joint frame in each body's object frame, taken when it is first simulated.
    bool framesTaken = false;
    Vector3 framePositionA;
    Quaternion frameRotationA;
    Vector3 framePositionB;
    Quaternion frameRotationB;
};

} // namespace engine
