#pragma once

#include <cstdint>

#include "engine/physics/Collider.h"

namespace engine {

/// Where a Move touched something.
enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
    return (flags & flag) != CollisionFlags::None;
}

/// An upright capsule moved by Move(): it slides along what it meets, climbs steps up to
/// `stepOffset`, walks slopes up to `slopeLimit`, and keeps `skinWidth` clear of surfaces. It is
/// blocked by bodies but does not push them, and ignores colliders on objects under its own.
/// Rays, triggers and dynamic bodies meet it as a capsule collider. Writing its transform moves
/// it there. While disabled it does nothing and is out of the world.
class CharacterController : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f; ///< end to end
    Vector3 center;      ///< local
    float skinWidth = 0.08f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;       ///< degrees
    float minMoveDistance = 0.001f; ///< shorter moves are skipped

    /// Moves by `motion` (world, metres), colliding and sliding. Hit reports for every collider
    /// touched (one per collider) reach OnControllerColliderHit on this object's behaviours before
    /// it returns.
    CollisionFlags Move(Vector3 motion);
    /// Touched something below during the last Move.
    bool IsGrounded() const { return grounded; }
    CollisionFlags GetCollisionFlags() const { return flags; }
    /// The displacement of the last Move over the frame time (zero while disabled).
    Vector3 GetVelocity() const;

    ColliderGeometry ComputeGeometry(Vector3 lossyScale) const override;
    Quaternion GetShapeRotation() const override { return Quaternion::Identity(); }
    bool IsController() const override { return true; }

private:
    bool grounded = false;
    CollisionFlags flags = CollisionFlags::None;
    Vector3 velocity;
};

} // namespace engine
