#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// The local axis a capsule's length runs along.
enum class CapsuleDirection { X, Y, Z };

/// A capsule centred on `center` (local space): `height` end to end along `direction`, the
/// hemispheres of `radius`. Below 2 * radius it is a sphere.
class CapsuleCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    CapsuleDirection direction = CapsuleDirection::Y;

    ColliderGeometry ComputeGeometry(Vector3 lossyScale) const override;
    /// The capsule of this kind for `radius`, `height` and axis (0 x, 1 y, 2 z), scaled.
    static ColliderGeometry CapsuleGeometry(Vector3 center, float radius, float height, int axis,
                                            Vector3 lossyScale);
};

} // namespace engine
