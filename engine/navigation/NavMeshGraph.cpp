/*
 * Wraps a Detour mesh and its query object: Load takes baked bytes, and the other methods answer
 * point, path, movement and drawing queries in engine types. FindNearest hands out locations
 * pairing a position with a polygon reference; FindCorners and MoveAlongSurface take such
 * locations back and check them with Contains before they search. With nothing loaded, queries
 * give an empty, false or unchanged result. The drawing methods and the polygon count read the
 * first filled tile only.
 */
#include "engine/navigation/internal/NavMeshGraph.h"

#include <array>
#include <cstring>
#include <limits>

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace engine {

namespace {

// Size of the query's node pool. When a search uses it up, findPath still succeeds with a partial
// path, which FindCorners then treats like an unreachable goal.
constexpr int kMaxSearchNodes = 4096;
constexpr int kMaxPathPolygons = 1024;
constexpr int kMaxCorners = 256;
constexpr int kMaxVisited = 64;

struct NavMeshDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

const float* Floats(const Vector3& v) {
    return &v.x;
}
Vector3 ToVector(const float* f) {
    return {f[0], f[1], f[2]};
}

// Straight-line nearest point among the polygons a box touches (Detour's own nearest-polygon search
// prefers polygons under the point even when another one is closer).
class NearestPolygon : public dtPolyQuery {
public:
    NearestPolygon(const dtNavMeshQuery& searcher, const float* point) : query(searcher), centre(point) {}

    // Detour may call this several times in one search, with a new batch of polygons each time, so
    // the best result lives in the members and carries over. Squared distances are enough for
    // comparing; with 4, 1, 1 the first 1 is kept.
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            if (dtStatusFailed(query.closestPointOnPoly(refs[i], centre, closest, nullptr))) {
                continue;
            }
            const float d = dtVdistSqr(centre, closest);
            if (d < bestDistance) {
                bestDistance = d;
                bestRef = refs[i];
                dtVcopy(best, closest);
            }
        }
    }

    const dtNavMeshQuery& query;
    const float* centre;
    dtPolyRef bestRef = 0;
    float bestDistance = std::numeric_limits<float>::max();
    float best[3]{};
};

// Calls visit(tile, index) for every ground polygon (no off-mesh links) of the tile.
template <class Visit> void ForEachPolygon(const dtMeshTile* tile, Visit visit) {
    if (tile == nullptr) {
        return;
    }
    for (int i = 0; i < tile->header->polyCount; ++i) {
        if (tile->polys[i].getType() != DT_POLYTYPE_OFFMESH_CONNECTION) {
            visit(tile, i);
        }
    }
}

} // namespace

struct NavMeshGraph::Detour {
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    // Holds a raw pointer to the mesh, so it is declared after it and destroyed before it.
    // Searches write to its node pools even from const methods, so calls on one graph must not
    // overlap between threads.
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    dtQueryFilter filter;

    const dtMeshTile* Tile() const {
        const dtNavMesh& nav = *mesh;
        for (int i = 0; i < nav.getMaxTiles(); ++i) {
            const dtMeshTile* tile = nav.getTile(i);
            if (tile != nullptr && tile->header != nullptr) {
                return tile;
            }
        }
        return nullptr;
    }
};

NavMeshGraph::NavMeshGraph() = default;
NavMeshGraph::~NavMeshGraph() = default;

// Builds everything in a local Detour and moves it into the member at the end, so an early return
// leaves the graph empty and never half loaded.
bool NavMeshGraph::Load(const std::vector<unsigned char>& data, std::string& error) {
    Clear();
    if (data.empty()) {
        error = "navigation mesh data is empty";
        return false;
    }
    auto loaded = std::make_unique<Detour>();
    loaded->mesh.reset(dtAllocNavMesh());
    loaded->query.reset(dtAllocNavMeshQuery());
    if (!loaded->mesh || !loaded->query) {
        error = "out of memory for the navigation mesh";
        return false;
    }
    const int size = static_cast<int>(data.size());
    // The mesh will release this buffer with dtFree (DT_TILE_FREE_DATA), so it has to be a copy
    // made with dtAlloc and not the caller's vector.
    auto* copy = static_cast<unsigned char*>(dtAlloc(data.size(), DT_ALLOC_PERM));
    if (copy == nullptr) {
        error = "out of memory for the navigation mesh";
        return false;
    }
    std::memcpy(copy, data.data(), data.size());
    if (dtStatusFailed(loaded->mesh->init(copy, size, DT_TILE_FREE_DATA))) {
        // The mesh owns the buffer only once init succeeds, so it is freed by hand here. In the
        // failure branch below, the mesh's own cleanup does it.
        dtFree(copy);
        error = "navigation mesh data is not valid";
        return false;
    }
    if (dtStatusFailed(loaded->query->init(loaded->mesh.get(), kMaxSearchNodes))) {
        error = "navigation mesh query could not start";
        return false;
    }
    detour = std::move(loaded);
    return true;
}

void NavMeshGraph::Clear() {
    detour.reset();
}

bool NavMeshGraph::IsLoaded() const {
    return detour != nullptr;
}

int NavMeshGraph::GetPolygonCount() const {
    const dtMeshTile* tile = detour ? detour->Tile() : nullptr;
    // Includes off-mesh links, which ForEachPolygon skips.
    return tile ? tile->header->polyCount : 0;
}

std::optional<NavMeshLocation> NavMeshGraph::FindNearest(Vector3 point, Vector3 halfExtents) const {
    if (!detour) {
        return std::nullopt;
    }
    NearestPolygon nearest(*detour->query, Floats(point));
    // Finding no polygon in the box is still a success for Detour, so bestRef has to be tested as
    // well.
    if (dtStatusFailed(
            detour->query->queryPolygons(Floats(point), Floats(halfExtents), &detour->filter, &nearest)) ||
        nearest.bestRef == 0) {
        return std::nullopt;
    }
    return NavMeshLocation{ToVector(nearest.best), static_cast<std::uint64_t>(nearest.bestRef)};
}

bool NavMeshGraph::Contains(const NavMeshLocation& location) const {
    return detour && location.IsValid() &&
           detour->mesh->isValidPolyRef(static_cast<dtPolyRef>(location.polygon));
}

bool NavMeshGraph::FindCorners(const NavMeshLocation& from, const NavMeshLocation& to,
                               std::vector<Vector3>& corners) const {
    corners.clear();
    if (!Contains(from) || !Contains(to)) {
        return false;
    }
    dtNavMeshQuery& query = *detour->query;
    const auto fromRef = static_cast<dtPolyRef>(from.polygon);
    const auto toRef = static_cast<dtPolyRef>(to.polygon);
    std::array<dtPolyRef, kMaxPathPolygons> path{};
    int pathCount = 0;
    if (dtStatusFailed(query.findPath(fromRef, toRef, Floats(from.position), Floats(to.position),
                                      &detour->filter, path.data(), &pathCount, kMaxPathPolygons)) ||
        pathCount == 0) {
        return false;
    }
    float end[3];
    dtVcopy(end, Floats(to.position));
    // Partial paths also count as success, so the last polygon tells whether the goal was reached:
    // for a path A, B, C and a goal on D, the end moves onto C.
    if (path[static_cast<std::size_t>(pathCount - 1)] != toRef) {
        // Not reachable: head for the point of the last polygon reached that lies nearest the goal.
        query.closestPointOnPoly(path[static_cast<std::size_t>(pathCount - 1)], Floats(to.position), end,
                                 nullptr);
    }
    std::array<float, kMaxCorners * 3> straight{};
    int straightCount = 0;
    if (dtStatusFailed(query.findStraightPath(Floats(from.position), end, path.data(), pathCount,
                                              straight.data(), nullptr, nullptr, &straightCount, kMaxCorners,
                                              0))) {
        return false;
    }
    // Entry 0 is the start itself and is left out. Corner i begins at float i * 3, so corner 2 at
    // float 6.
    for (int i = 1; i < straightCount; ++i) {
        corners.push_back(ToVector(&straight[static_cast<std::size_t>(i * 3)]));
    }
    // Detour merges equal points, so a path from a spot to itself holds only the start; adding the
    // end keeps corners from being empty on success.
    if (corners.empty()) {
        corners.push_back(ToVector(end));
    }
    return true;
}

NavMeshLocation NavMeshGraph::MoveAlongSurface(const NavMeshLocation& from, Vector3 target) const {
    if (!Contains(from)) {
        return from;
    }
    dtNavMeshQuery& query = *detour->query;
    std::array<dtPolyRef, kMaxVisited> visited{};
    int visitedCount = 0;
    float result[3];
    if (dtStatusFailed(query.moveAlongSurface(static_cast<dtPolyRef>(from.polygon), Floats(from.position),
                                              Floats(target), &detour->filter, result, visited.data(),
                                              &visitedCount, kMaxVisited))) {
        return from;
    }
    const dtPolyRef ref = visitedCount > 0 ? visited[static_cast<std::size_t>(visitedCount - 1)]
                                           : static_cast<dtPolyRef>(from.polygon);
    // moveAlongSurface does not fit its result to the surface height, so y is looked up here.
    // getPolyHeight can fail for a point right on the polygon's border; the nearest point on the
    // polygon then supplies y, while x and z stay as they are.
    float height = 0.0f;
    if (dtStatusSucceed(query.getPolyHeight(ref, result, &height))) {
        result[1] = height;
    } else {
        float closest[3];
        if (dtStatusSucceed(query.closestPointOnPoly(ref, result, closest, nullptr))) {
            result[1] = closest[1];
        }
    }
    return {ToVector(result), static_cast<std::uint64_t>(ref)};
}

NavMeshTriangulation NavMeshGraph::GetTriangulation() const {
    NavMeshTriangulation out;
    ForEachPolygon(detour ? detour->Tile() : nullptr, [&out](const dtMeshTile* tile, int i) {
        const dtPoly& poly = tile->polys[i];
        const dtPolyDetail& detail = tile->detailMeshes[i];
        for (int j = 0; j < detail.triCount; ++j) {
            const unsigned char* t = &tile->detailTris[(detail.triBase + static_cast<unsigned int>(j)) * 4];
            for (int k = 0; k < 3; ++k) {
                // Numbers below vertCount mean the polygon's own vertices, the rest its detail
                // vertices. With vertCount 5 and vertBase 10, number 7 is detail vertex 12, which
                // begins at float 36.
                const float* v = t[k] < poly.vertCount
                                     ? &tile->verts[poly.verts[t[k]] * 3]
                                     : &tile->detailVerts[(detail.vertBase + t[k] - poly.vertCount) * 3];
                // Triangles do not share vertices here, so the indices simply run 0, 1, 2 and on.
                out.indices.push_back(static_cast<int>(out.vertices.size()));
                out.vertices.push_back(ToVector(v));
            }
        }
    });
    return out;
}

std::vector<NavMeshEdge> NavMeshGraph::GetEdges() const {
    std::vector<NavMeshEdge> edges;
    ForEachPolygon(detour ? detour->Tile() : nullptr, [&edges](const dtMeshTile* tile, int i) {
        const dtPoly& poly = tile->polys[i];
        for (int j = 0; j < poly.vertCount; ++j) {
            // neis holds 0 for no neighbour, a value with DT_EXT_LINK set for a tile border, and
            // otherwise the neighbour's index plus one. Where polygons 2 and 5 meet, polygon 2
            // stores 6 and lists the edge; polygon 5 stores 3 and skips it, since 2 < 5.
            const unsigned short neighbour = poly.neis[j];
            const bool boundary = neighbour == 0 || (neighbour & DT_EXT_LINK) != 0;
            // An inner edge is listed by the lower-numbered of its two polygons only.
            if (!boundary && static_cast<int>(neighbour) - 1 < i) {
                continue;
            }
            const float* a = &tile->verts[poly.verts[j] * 3];
            const float* b = &tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3];
            edges.push_back({ToVector(a), ToVector(b), boundary});
        }
    });
    return edges;
}

} // namespace engine
