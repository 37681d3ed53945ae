#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/PrimitiveMesh.h"

namespace engine {

/// One of the primitive meshes as a collider, scaled by the object. Static: its triangles (rays
/// from inside a closed mesh do not hit it). On a body, or `convex`: its convex hull.
class MeshCollider : public Collider {
public:
    PrimitiveMesh mesh = PrimitiveMesh::Cube;
    bool convex = false;

    ColliderGeometry ComputeGeometry(Vector3 lossyScale) const override;
};

} // namespace engine
