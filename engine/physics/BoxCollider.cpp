/*
 * Registers the box's fields and scales its local centre and size into collider geometry.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"

namespace engine {

CATGAME_REGISTER_TYPE(BoxCollider, Collider) {
    type.Field("center", &BoxCollider::center);
    type.Field("size", &BoxCollider::size);
}

ColliderGeometry BoxCollider::ComputeGeometry(Vector3 lossyScale) const {
    ColliderGeometry g;
    g.kind = ColliderShapeKind::Box;
    g.center = Vector3::Scale(center, lossyScale);
    // Negative scales would give negative extents, hence fabs: size 2 at scale -3 gives 3.
    const Vector3 s = Vector3::Scale(size, lossyScale) * 0.5f;
    g.halfExtents = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    return g;
}

} // namespace engine
