#pragma once

#include <optional>

#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsComponent.h"

namespace engine {

/// How AddForce's vector is meant.
enum class ForceMode {
    Force,          ///< newtons, applied over the next step
    Acceleration,   ///< m/s^2 whatever the mass, over the next step
    Impulse,        ///< newton-seconds: velocity changes by impulse / mass at the next step
    VelocityChange, ///< m/s whatever the mass, at the next step
};

/// A simulated body. It takes the colliders on its object and on child objects without a body of
/// their own. Dynamic: gravity, forces and contacts move it, and it writes its transform after every
/// step; writing its transform moves it there (velocity kept). Kinematic: it follows its transform
/// every step and pushes dynamic bodies; forces do nothing. The fields are read at every step.
class Rigidbody : public PhysicsComponent {
public:
    ~Rigidbody() override;

    float mass = 1.0f; ///< kg
    float drag = 0.0f; ///< linear damping, 1/s
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;

    bool IsKinematic() const { return isKinematic; }
    /// Turning kinematic drops the velocity and the forces not yet applied.
    void SetKinematic(bool value) { isKinematic = value; }

    /// World velocity, m/s (zero while kinematic or out of the world).
    Vector3 GetVelocity() const;
    /// Ignored while kinematic.
    void SetVelocity(Vector3 velocity);
    /// World angular velocity, radians/s.
    Vector3 GetAngularVelocity() const;
    void SetAngularVelocity(Vector3 angularVelocity);

    /// Accumulates until the next step; ignored while kinematic.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

protected:
    void JoinWorld(PhysicsWorld& physics) override;
    void LeaveWorld(PhysicsWorld& physics) override;

private:
    friend class PhysicsWorld;
    Vector3 ReadVelocity(bool angular) const;
    void WriteVelocity(bool angular, Vector3 value);
    // Forces added since the last step: a force (N) and an impulse (N s).
    Vector3 pendingForce;
    Vector3 pendingImpulse;
    // Velocities set while the world had not yet caught up with a switch to dynamic.
    std::optional<Vector3> pendingVelocity;
    std::optional<Vector3> pendingAngularVelocity;
};

} // namespace engine
