#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshEdge.h"
#include "engine/navigation/NavMeshLocation.h"
#include "engine/navigation/NavMeshTriangulation.h"

namespace engine {

/// A loaded navigation mesh and the searches over it (Detour inside). Queries are cheap and
/// synchronous; none of them changes the mesh.
class NavMeshGraph {
public:
    NavMeshGraph();
    ~NavMeshGraph();
    NavMeshGraph(const NavMeshGraph&) = delete;
    NavMeshGraph& operator=(const NavMeshGraph&) = delete;

    /// Replaces the mesh with baked data (NavMeshBaker). On failure the graph is left empty.
    bool Load(const std::vector<unsigned char>& data, std::string& error);
    void Clear();
    [[nodiscard]] bool IsLoaded() const;
    [[nodiscard]] int GetPolygonCount() const;

    /// The mesh point nearest to `point` (straight-line distance) among the polygons that touch the
    /// box of the given half extents around it.
    [[nodiscard]] std::optional<NavMeshLocation> FindNearest(Vector3 point, Vector3 halfExtents) const;
    /// Whether the location's polygon belongs to the loaded mesh.
    [[nodiscard]] bool Contains(const NavMeshLocation& location) const;
    /// Corners of the shortest path after `from`, the last being `to`, or when `to` cannot be
    /// reached, the reachable point nearest to it. False when either location is not on this mesh.
    bool FindCorners(const NavMeshLocation& from, const NavMeshLocation& to,
                     std::vector<Vector3>& corners) const;
    /// Slides from `from` towards `target` over the mesh surface, stopping at its outline; the
    /// result lies on the mesh (height included).
    [[nodiscard]] NavMeshLocation MoveAlongSurface(const NavMeshLocation& from, Vector3 target) const;

    [[nodiscard]] NavMeshTriangulation GetTriangulation() const;
    /// Every polygon edge once, for drawing.
    [[nodiscard]] std::vector<NavMeshEdge> GetEdges() const;

private:
    struct Detour;
    std::unique_ptr<Detour> detour;
};

} // namespace engine
