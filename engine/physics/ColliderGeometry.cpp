/*
 * Computes volumes and surface triangles for a collider's solid, switching on `kind` to pick the
 * fields that apply. Lengths arrive already scaled, and the triangles stay in the object's frame.
 */
#include "engine/physics/ColliderGeometry.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {

float ColliderGeometry::CapsuleHalfSegment() const {
    // Radius 0.5 and height 2 give 0.5. Radius 0.5 and height 0.8 would give -0.1, which the clamp
    // turns into 0, leaving a sphere.
    return std::max(0.0f, 0.5f * height - radius);
}

float ColliderGeometry::Volume() const {
    switch (kind) {
    case ColliderShapeKind::Box:
        return 8.0f * halfExtents.x * halfExtents.y * halfExtents.z;
    case ColliderShapeKind::Sphere:
        return 4.0f / 3.0f * Mathf::kPi * radius * radius * radius;
    case ColliderShapeKind::Capsule:
        // Two hemispheres plus a cylinder: radius 0.5 and height 2 give about 0.524 + 0.785 =
        // 1.309.
        return 4.0f / 3.0f * Mathf::kPi * radius * radius * radius +
               Mathf::kPi * radius * radius * 2.0f * CapsuleHalfSegment();
    case ColliderShapeKind::Mesh: {
        const Vector3 s = meshScale;
        // The absolute value keeps a mirrored scale from yielding a negative volume, and the floor
        // keeps a flattened closed mesh above zero.
        const float scale = std::max(1e-6f, std::abs(s.x * s.y * s.z));
        switch (mesh) {
        case PrimitiveMesh::Cube:
            return scale;
        case PrimitiveMesh::Sphere:
            return scale * Mathf::kPi / 6.0f;
        case PrimitiveMesh::Capsule:
            // At unit scale this is a sphere of radius 0.5 plus a cylinder of the same radius and
            // length 1.
            return scale * (Mathf::kPi / 6.0f + Mathf::kPi * 0.25f);
        case PrimitiveMesh::Cylinder:
            // Radius 0.5 and length 2 at unit scale: pi * 0.25 * 2.
            return scale * Mathf::kPi * 0.5f;
        case PrimitiveMesh::Plane:
        case PrimitiveMesh::Quad:
            return 0.0f;
        }
    }
    }
    return 0.0f;
}

void ColliderGeometry::AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    switch (kind) {
    case ColliderShapeKind::Box:
        PrimitiveMeshes::AppendBox(halfExtents, center, vertices, indices);
        return;
    case ColliderShapeKind::Sphere:
        PrimitiveMeshes::Append(PrimitiveMesh::Sphere, Vector3::One() * (2.0f * radius), center, vertices,
                                indices);
        return;
    case ColliderShapeKind::Capsule:
        PrimitiveMeshes::AppendCapsule(radius, CapsuleHalfSegment(), axis, center, vertices, indices);
        return;
    case ColliderShapeKind::Mesh:
        PrimitiveMeshes::Append(mesh, meshScale, center, vertices, indices);
        return;
    }
}

} // namespace engine
