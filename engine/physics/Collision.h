#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/HitTarget.h"

namespace engine {

/// One point where two colliders touch.
struct ContactPoint {
    Vector3 point;
    /// Points from the other collider towards this one (the way this one is pushed).
    Vector3 normal;
    /// Negative while the two overlap.
    float separation = 0.0f;
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

/// What OnCollisionEnter receives: the other side of a contact that has just begun (its collider,
/// body and object through HitTarget).
struct Collision : HitTarget {
    /// Velocity of this side's body minus the other's as they met, before the step resolved the
    /// contact; a collider without a body counts as still.
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;
};

} // namespace engine
