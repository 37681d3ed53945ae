#pragma once

#include <span>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A solid's footprint cut out of the navigation mesh: every walkable cell whose centre lies inside
/// the convex polygon `footprint` (world x, z) and whose floor lies between minY and maxY.
struct NavMeshCarveVolume {
    std::vector<Vector2> footprint; ///< (x, z) corners of a convex polygon, in order around it
    float minY = 0.0f;
    float maxY = 0.0f;
};

/// What a navigation mesh is baked from: a soup of world-space triangles, each either a walkable
/// surface (floors, ramps, steps) or part of a solid obstacle (furniture, walls). Walkable triangles
/// become floor where they face up within the slope limit (Vector3::Cross(b - a, c - a) points up);
/// obstacle triangles are never walkable, and each obstacle's footprint is carved out, since
/// rasterising a closed solid would otherwise leave walkable floor inside it.
class NavMeshSourceGeometry {
public:
    /// `indices` holds three entries per triangle into `vertices`.
    /// Returns false (adding nothing) when an index is out of range or the count is not a multiple of 3.
    bool AddWalkable(std::span<const Vector3> vertices, std::span<const int> indices);
    /// One obstacle: its triangles block the mesh and the convex hull of its vertices is carved.
    bool AddObstacle(std::span<const Vector3> vertices, std::span<const int> indices);
    /// An oriented box, walkable (a floor slab, a step) or an obstacle.
    void AddBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, bool walkable);
    void Clear();

    /// Twelve outward-facing triangles of an oriented box, appended (indices offset by the vertex count).
    static void AppendBoxTriangles(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                                   std::vector<Vector3>& vertices, std::vector<int>& indices);
    /// Convex hull of points projected on the floor plane (x, z), corners in order around it; fewer
    /// than three points when they are (nearly) collinear.
    static std::vector<Vector2> FootprintHull(std::span<const Vector3> points);

    [[nodiscard]] bool IsEmpty() const { return indices.empty(); }
    [[nodiscard]] const std::vector<Vector3>& GetVertices() const { return vertices; }
    [[nodiscard]] const std::vector<int>& GetIndices() const { return indices; }
    /// One entry per triangle: true for walkable surfaces, false for obstacle triangles.
    [[nodiscard]] const std::vector<bool>& GetTriangleWalkable() const { return triangleWalkable; }
    [[nodiscard]] const std::vector<NavMeshCarveVolume>& GetCarveVolumes() const { return carveVolumes; }

private:
    bool Append(std::span<const Vector3> newVertices, std::span<const int> newIndices, bool walkable);

    std::vector<Vector3> vertices;
    std::vector<int> indices;
    std::vector<bool> triangleWalkable;
    std::vector<NavMeshCarveVolume> carveVolumes;
};

} // namespace engine
