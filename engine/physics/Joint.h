#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

/// Base of the joints: ties the Rigidbody on this object to `connectedBody` (or to a fixed point
/// in the world when it is empty) at `anchor`. The joint's rest pose is the bodies' poses when it
/// is first simulated.
class Joint : public Behaviour {
public:
    ~Joint() override;

    Ref<Rigidbody> connectedBody;
    Vector3 anchor;                  ///< local point on this object
    Vector3 axis = Vector3::Right(); ///< local: the hinge axis, or the twist axis
    bool enableCollision = false;    ///< whether the two bodies still collide with each other

    /// Simulated now (both bodies in the world).
    bool IsActive() const;

    void OnEnable() final;
    void OnDisable() final;

protected:
    void OnDetached() override;

private:
    friend class PhysicsWorld;
    friend struct JointFrames;
    PhysicsWorld* world = nullptr;
    // The joint frame in each body's object frame, taken when it is first simulated.
    bool framesTaken = false;
    Vector3 framePositionA;
    Quaternion frameRotationA;
    Vector3 framePositionB;
    Quaternion frameRotationB;
};

} // namespace engine
