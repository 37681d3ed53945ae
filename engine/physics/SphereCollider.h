#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A sphere centred on `center` (local space); the object's largest scale axis scales the radius.
class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

    ColliderGeometry ComputeGeometry(Vector3 lossyScale) const override;
};

} // namespace engine
