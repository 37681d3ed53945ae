/*
 * Collects triangles for baking in arrays that run in step: three indices and one walkable flag
 * per triangle, over one shared vertex list. Both Add methods go through Append, which checks the
 * whole input before writing, so a rejected call changes nothing. AddObstacle then derives a carve
 * volume from the same vertices: their convex hull on the floor plane and their height range.
 * Boxes are turned into triangles first and take the same route.
 */
#include "engine/navigation/NavMeshSourceGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// Twice the signed area of the triangle o, a, b on the floor plane.
float Turn(Vector2 o, Vector2 a, Vector2 b) {
    // Positive for a counterclockwise turn: (0,0), (1,0), (0,1) gives 1. The y of these points is
    // world z.
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

} // namespace

bool NavMeshSourceGeometry::AddWalkable(std::span<const Vector3> newVertices,
                                        std::span<const int> newIndices) {
    return Append(newVertices, newIndices, true);
}

bool NavMeshSourceGeometry::AddObstacle(std::span<const Vector3> newVertices,
                                        std::span<const int> newIndices) {
    if (!Append(newVertices, newIndices, false)) {
        return false;
    }
    NavMeshCarveVolume volume;
    // The hull takes in every vertex passed, even one that no triangle uses.
    volume.footprint = FootprintHull(newVertices);
    if (volume.footprint.size() < 3) {
        return true; // a flat upright sheet: rasterising it is all it takes
    }
    // Three hull corners mean newVertices is not empty, so element 0 exists.
    volume.minY = newVertices[0].y;
    volume.maxY = newVertices[0].y;
    for (const Vector3& v : newVertices) {
        volume.minY = std::min(volume.minY, v.y);
        volume.maxY = std::max(volume.maxY, v.y);
    }
    carveVolumes.push_back(std::move(volume));
    return true;
}

void NavMeshSourceGeometry::AddBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, bool walkable) {
    std::vector<Vector3> boxVertices;
    std::vector<int> boxIndices;
    AppendBoxTriangles(center, halfExtents, rotation, boxVertices, boxIndices);
    if (walkable) {
        AddWalkable(boxVertices, boxIndices);
    } else {
        AddObstacle(boxVertices, boxIndices);
    }
}

void NavMeshSourceGeometry::Clear() {
    vertices.clear();
    indices.clear();
    triangleWalkable.clear();
    carveVolumes.clear();
}

bool NavMeshSourceGeometry::Append(std::span<const Vector3> newVertices, std::span<const int> newIndices,
                                   bool walkable) {
    if (newIndices.size() % 3 != 0) {
        return false;
    }
    for (int index : newIndices) {
        if (index < 0 || static_cast<std::size_t>(index) >= newVertices.size()) {
            return false;
        }
    }
    for (const Vector3& v : newVertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            return false;
        }
    }
    // Incoming indices count from the call's own vertices; with 8 vertices stored already, index 2
    // becomes 10.
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), newVertices.begin(), newVertices.end());
    for (int index : newIndices) {
        indices.push_back(base + index);
    }
    triangleWalkable.insert(triangleWalkable.end(), newIndices.size() / 3, walkable);
    return true;
}

void NavMeshSourceGeometry::AppendBoxTriangles(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                                               std::vector<Vector3>& outVertices,
                                               std::vector<int>& outIndices) {
    // Absolute values keep the corner bits below true for negative extents.
    const Vector3 h{std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
    const int base = static_cast<int>(outVertices.size());
    // Corner i has +x when bit 0 is set, +y for bit 1, +z for bit 2.
    for (int i = 0; i < 8; ++i) {
        const Vector3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        outVertices.push_back(center + rotation * local);
    }
    // Each face fixes one axis and spans the other two. For axis 0, u is 2 and v is 4, so side 1
    // gives corners 1, 3, 7, 5: the +x face.
    for (int axis = 0; axis < 3; ++axis) {
        const int u = 1 << ((axis + 1) % 3);
        const int v = 1 << ((axis + 2) % 3);
        for (int side = 0; side < 2; ++side) {
            const int fixed = side ? (1 << axis) : 0;
            const std::array<int, 4> quad{fixed, fixed | u, fixed | u | v, fixed | v};
            const Vector3 a = outVertices[static_cast<std::size_t>(base + quad[0])];
            const Vector3 b = outVertices[static_cast<std::size_t>(base + quad[1])];
            const Vector3 c = outVertices[static_cast<std::size_t>(base + quad[2])];
            const Vector3 faceCentre = (a + c) * 0.5f;
            // Opposite faces list their corners in the same turning sense, so one of the two would
            // face inward. Comparing the normal with the direction from the box centre picks the
            // winding.
            const bool outward = Vector3::Dot(Vector3::Cross(b - a, c - a), faceCentre - center) >= 0.0f;
            const std::array<int, 6> order =
                outward ? std::array<int, 6>{0, 1, 2, 0, 2, 3} : std::array<int, 6>{0, 2, 1, 0, 3, 2};
            for (int k : order) {
                outIndices.push_back(base + quad[static_cast<std::size_t>(k)]);
            }
        }
    }
}

std::vector<Vector2> NavMeshSourceGeometry::FootprintHull(std::span<const Vector3> points) {
    std::vector<Vector2> flat;
    flat.reserve(points.size());
    for (const Vector3& p : points) {
        flat.push_back({p.x, p.z});
    }
    // The chain below needs the points ordered by x, then z, and std::unique removes only
    // neighbouring duplicates, so sorting comes first.
    std::sort(flat.begin(), flat.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    flat.erase(
        std::unique(flat.begin(), flat.end(), [](Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }),
        flat.end());
    if (flat.size() < 3) {
        return {};
    }
    // Monotone chain; near-collinear points (within a square millimetre of area) are dropped.
    constexpr float kMinTurn = 1e-6f;
    std::vector<Vector2> hull(2 * flat.size());
    std::size_t k = 0;
    for (const Vector2& p : flat) {
        while (k >= 2 && Turn(hull[k - 2], hull[k - 1], p) <= kMinTurn) {
            --k;
        }
        hull[k++] = p;
    }
    // The way back starts at the second-last point, as the last is already in the hull. The bound
    // `lower` keeps the pops from eating into the first chain.
    for (std::size_t i = flat.size() - 1, lower = k + 1; i-- > 0;) {
        const Vector2& p = flat[i];
        while (k >= lower && Turn(hull[k - 2], hull[k - 1], p) <= kMinTurn) {
            --k;
        }
        hull[k++] = p;
    }
    // The second pass ends on the first point again, and that copy is dropped: a square leaves k
    // at 5 and keeps 4 corners.
    hull.resize(k - 1);
    if (hull.size() < 3) {
        return {};
    }
    return hull;
}

} // namespace engine
