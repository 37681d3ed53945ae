#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

/// The built-in meshes a mesh collider can take, in their standard sizes: a 1 m cube, a sphere of
/// radius 0.5, a capsule and a cylinder of radius 0.5 and height 2 along y, a 10 x 10 m plane in
/// xz facing up, a 1 x 1 m quad in xy facing -z.
enum class PrimitiveMesh { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

/// Triangles of the primitive meshes.
class PrimitiveMeshes {
public:
    /// Appends the mesh, each vertex scaled by `scale` then moved by `offset`. Winding:
    /// Cross(v1 - v0, v2 - v0) points out of the shape. Indices count from the size of `vertices`
    /// on entry.
    static void Append(PrimitiveMesh mesh, Vector3 scale, Vector3 offset, std::vector<Vector3>& vertices,
                       std::vector<int>& indices);
    /// Appends a capsule of `radius` whose hemisphere centres lie `halfSegment` either side of
    /// `offset` along `axis` (0 x, 1 y, 2 z).
    static void AppendCapsule(float radius, float halfSegment, int axis, Vector3 offset,
                              std::vector<Vector3>& vertices, std::vector<int>& indices);
    /// Appends a box of the given half extents centred on `offset`.
    static void AppendBox(Vector3 halfExtents, Vector3 offset, std::vector<Vector3>& vertices,
                          std::vector<int>& indices);
    /// True for the meshes that enclose a volume.
    static bool IsClosed(PrimitiveMesh mesh);
};

} // namespace engine
