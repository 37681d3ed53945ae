#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/PrimitiveMesh.h"

namespace engine {

enum class ColliderShapeKind { Box, Sphere, Capsule, Mesh };

/// A collider's solid in its object's frame (position and rotation of the object; the object's
/// lossy scale already applied to every length). What the physics world builds a shape from, and
/// what the navigation bake and the tests read.
struct ColliderGeometry {
    ColliderShapeKind kind = ColliderShapeKind::Box;
    Vector3 center;
    Vector3 halfExtents;                      ///< Box
    float radius = 0.0f;                      ///< Sphere, Capsule
    float height = 0.0f;                      ///< Capsule: end to end, at least 2 * radius
    int axis = 1;                             ///< Capsule: 0 x, 1 y, 2 z
    PrimitiveMesh mesh = PrimitiveMesh::Cube; ///< Mesh, scaled by meshScale, then moved by center
    Vector3 meshScale = Vector3::One();
    bool convex = false; ///< Mesh: treat as its convex hull

    bool operator==(const ColliderGeometry&) const = default;

    /// Distance from the capsule's centre to each hemisphere's centre.
    float CapsuleHalfSegment() const;
    float Volume() const;
    /// The surface as triangles in the object's frame; Cross(v1 - v0, v2 - v0) points out.
    void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const;
};

} // namespace engine
