/*
 * Registers the primitive mesh names and the collider's two data fields, and packs those fields
 * with the object's scale into a geometry description.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

CATGAME_REGISTER_ENUM(PrimitiveMesh, {{"Cube", PrimitiveMesh::Cube},
                                      {"Sphere", PrimitiveMesh::Sphere},
                                      {"Capsule", PrimitiveMesh::Capsule},
                                      {"Cylinder", PrimitiveMesh::Cylinder},
                                      {"Plane", PrimitiveMesh::Plane},
                                      {"Quad", PrimitiveMesh::Quad}});

CATGAME_REGISTER_TYPE(MeshCollider, Collider) {
    type.Field("mesh", &MeshCollider::mesh);
    type.Field("convex", &MeshCollider::convex);
}

// The scale travels beside the mesh as meshScale; no vertices are touched here, and the convex
// flag is passed on as set.
ColliderGeometry MeshCollider::ComputeGeometry(Vector3 lossyScale) const {
    ColliderGeometry g;
    g.kind = ColliderShapeKind::Mesh;
    g.mesh = mesh;
    g.meshScale = lossyScale;
    g.convex = convex;
    return g;
}

} // namespace engine
