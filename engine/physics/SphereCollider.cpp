/*
 * Registers the sphere's centre and radius with the type registry under Collider and turns them
 * into scaled geometry.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"

namespace engine {

CATGAME_REGISTER_TYPE(SphereCollider, Collider) {
    type.Field("center", &SphereCollider::center);
    type.Field("radius", &SphereCollider::radius);
}

ColliderGeometry SphereCollider::ComputeGeometry(Vector3 lossyScale) const {
    ColliderGeometry g;
    g.kind = ColliderShapeKind::Sphere;
    g.center = Vector3::Scale(center, lossyScale);
    const float scale = std::max({std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z)});
    // Both factors are absolute, so mirroring never makes the radius negative: scale (-2, 1, 1)
    // with radius 0.5 gives 1.
    g.radius = std::fabs(radius) * scale;
    return g;
}

} // namespace engine
