#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A box of `size` centred on `center`, both in the object's local space.
class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size = Vector3::One();

    ColliderGeometry ComputeGeometry(Vector3 lossyScale) const override;
};

} // namespace engine
