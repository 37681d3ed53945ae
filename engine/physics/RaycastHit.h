#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/HitTarget.h"

namespace engine {

/// A query's hit record: the collider and body hit (HitTarget), where and how far.
struct RaycastHit : HitTarget {
    Vector3 point;
    Vector3 normal;        ///< of the hit surface, facing the query
    float distance = 0.0f; ///< from the query's origin along its direction
};

} // namespace engine
