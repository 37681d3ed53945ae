/*
 * Scales a capsule's local fields into collider geometry, in a static function that
 * CharacterController uses as well.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"

namespace engine {

CATGAME_REGISTER_ENUM(CapsuleDirection,
                      {{"X", CapsuleDirection::X}, {"Y", CapsuleDirection::Y}, {"Z", CapsuleDirection::Z}});

CATGAME_REGISTER_TYPE(CapsuleCollider, Collider) {
    type.Field("center", &CapsuleCollider::center);
    type.Field("radius", &CapsuleCollider::radius);
    type.Field("height", &CapsuleCollider::height);
    type.Field("direction", &CapsuleCollider::direction);
}

ColliderGeometry CapsuleCollider::ComputeGeometry(Vector3 lossyScale) const {
    return CapsuleGeometry(center, radius, height, static_cast<int>(direction), lossyScale);
}

ColliderGeometry CapsuleCollider::CapsuleGeometry(Vector3 center, float radius, float height, int axis,
                                                  Vector3 lossyScale) {
    const float s[3] = {std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z)};
    ColliderGeometry g;
    g.kind = ColliderShapeKind::Capsule;
    g.axis = axis;
    g.center = Vector3::Scale(center, lossyScale);
    // The two axes across the length are found by wrapping round: for y (1) they are z (2) and x
    // (0). The larger scale wins, so the section stays round.
    g.radius = std::fabs(radius) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    // Never shorter than the two hemispheres: radius 0.5 and height 2 at scale (3, 1, 1) give
    // radius 1.5 and height 3.
    g.height = std::max(std::fabs(height) * s[axis], 2.0f * g.radius);
    return g;
}

} // namespace engine
