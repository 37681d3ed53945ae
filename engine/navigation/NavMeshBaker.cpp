/*
 * Turns source triangles into the bytes of a single Detour tile by running the Recast pipeline.
 * Triangles are rasterised into voxels, filtered, carved and eroded, then traced into regions,
 * contours, polygons and a detail mesh. Each stage reads what earlier ones produced, so their
 * order is fixed. Bake checks the settings with Validate first, and on failure returns false with
 * a message in error and data left empty.
 */
#include "engine/navigation/internal/NavMeshBaker.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

namespace engine {

namespace {

// Recast reports failures through its context; keep the last error for the caller.
class BakeContext : public rcContext {
public:
    // Passing true turns logging on; without it rcContext would not call doLog and lastError would
    // stay empty.
    BakeContext() : rcContext(true) {}
    std::string lastError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR && msg != nullptr && len > 0) {
            lastError.assign(msg, static_cast<std::size_t>(len));
        }
    }
};

// Recast objects must go back through Recast's own free functions. Held in unique_ptr with these
// deleters, they are released on the early returns of Bake as well.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Walkable polygons are flagged so that the default query filter (include all flags) finds them.
constexpr unsigned short kWalkableFlag = 1;
// To Detour 0 is an ordinary area, while Recast uses 0 for unwalkable, so this value is written
// after the last Recast stage.
constexpr unsigned char kWalkableArea = 0;
// Keeps a careless cell size from allocating gigabytes.
constexpr long long kMaxCells = 4096LL * 4096LL;

std::string Failure(const BakeContext& ctx, const char* step) {
    std::string message = std::string("navigation bake failed at ") + step;
    if (!ctx.lastError.empty()) {
        message += ": " + ctx.lastError;
    }
    return message;
}

} // namespace

// Returns an empty string for usable settings. Comparisons are written as !(x > 0) so that NaN,
// which fails every ordering comparison, is refused too.
std::string NavMeshBaker::Validate(const NavMeshBuildSettings& s) {
    if (!(s.agentRadius > 0.0f) || !std::isfinite(s.agentRadius)) {
        return "agent radius must be above 0";
    }
    if (!(s.agentHeight > 0.0f) || !std::isfinite(s.agentHeight)) {
        return "agent height must be above 0";
    }
    if (!(s.agentClimb >= 0.0f) || !std::isfinite(s.agentClimb)) {
        return "agent climb must be 0 or more";
    }
    if (!(s.agentSlope >= 0.0f && s.agentSlope < 90.0f)) {
        return "agent slope must lie in [0, 90) degrees";
    }
    if (!(s.cellSize >= 0.0f) || !(s.cellHeight >= 0.0f) || !std::isfinite(s.cellSize) ||
        !std::isfinite(s.cellHeight)) {
        return "cell size and cell height must be 0 (automatic) or more";
    }
    if (!(s.minRegionArea >= 0.0f) || !std::isfinite(s.minRegionArea)) {
        return "minimum region area must be 0 or more";
    }
    // Resolved sizes are checked because automatic ones derive from the radius: a radius of 0.002
    // gives cells of about 0.0007 m, which is too fine.
    const float cs = s.ResolvedCellSize();
    const float ch = s.ResolvedCellHeight();
    if (cs < 1e-3f || ch < 1e-3f) {
        return "cell size and cell height must be at least 1 mm";
    }
    // With the default settings cells are about 0.05 m high and the agent spans about 36 of them.
    if (s.agentHeight / ch > 250.0f) {
        return "agent height spans more than 250 cells; raise the cell height";
    }
    // Whole-cell counts must fit the baker's integers.
    if (s.agentClimb / ch > 250.0f) {
        return "agent climb spans more than 250 cells; lower the climb or raise the cell height";
    }
    if (s.agentRadius / cs > 250.0f) {
        return "agent radius spans more than 250 cells; lower the radius or raise the cell size";
    }
    return {};
}

bool NavMeshBaker::Bake(const NavMeshSourceGeometry& source, const NavMeshBuildSettings& settings,
                        std::vector<unsigned char>& data, std::string& error) {
    data.clear();
    error = Validate(settings);
    if (!error.empty()) {
        return false;
    }
    if (source.IsEmpty()) {
        error = "nothing to bake: no source triangles";
        return false;
    }

    const std::vector<Vector3>& vertices = source.GetVertices();
    const std::vector<int>& indices = source.GetIndices();
    // Recast reads three floats per vertex from one flat array, so a padded Vector3 would shift
    // the coordinates.
    static_assert(sizeof(Vector3) == 3 * sizeof(float), "Vector3 is read as packed floats");
    const float* verts = &vertices[0].x;
    const int vertexCount = static_cast<int>(vertices.size());
    const int triangleCount = static_cast<int>(indices.size() / 3);

    rcConfig cfg{};
    cfg.cs = settings.ResolvedCellSize();
    cfg.ch = settings.ResolvedCellHeight();
    cfg.walkableSlopeAngle = settings.agentSlope;
    // Height and radius round up and climb rounds down, so rounding never favours the agent. With
    // cells of 0.25 m in both directions, a height of 1.8 becomes 8 cells, a climb of 0.4 becomes
    // 1 and a radius of 0.3 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas are counted in cells: at a cell size of 0.25 m, 0.25 m² is 4 cells and the 2 m² merge
    // limit is 32.
    cfg.minRegionArea = static_cast<int>(settings.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(2.0f / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts, vertexCount, cfg.bmin, cfg.bmax);
    // A flat floor has bounds without any height; widening them gives the voxel volume some.
    cfg.bmin[1] -= cfg.ch;
    cfg.bmax[1] += settings.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Multiplied as long long, since the product of two large ints could overflow before the
    // comparison. At 0.1 m cells the limit is a square of roughly 410 m a side.
    if (static_cast<long long>(cfg.width) * cfg.height > kMaxCells) {
        error = "navigation bake failed: the scene is too large for a cell size of " +
                std::to_string(cfg.cs) + " m";
        return false;
    }
    // The grid size is rounded, so geometry narrower than half a cell would otherwise get no
    // cells.
    cfg.width = std::max(cfg.width, 1);
    cfg.height = std::max(cfg.height, 1);

    BakeContext ctx;
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = Failure(ctx, "the height field");
        return false;
    }
    // Triangles start as unwalkable and Recast marks those that are flat enough.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertexCount, indices.data(), triangleCount,
                            areas.data());
    const std::vector<bool>& walkable = source.GetTriangleWalkable();
    // Runs after the slope marking, which would otherwise turn these triangles walkable again.
    // They are still rasterised, so they go on blocking the space they fill.
    for (std::size_t i = 0; i < areas.size(); ++i) {
        if (!walkable[i]) {
            areas[i] = RC_NULL_AREA;
        }
    }
    if (!rcRasterizeTriangles(&ctx, verts, vertexCount, indices.data(), areas.data(), triangleCount, *solid,
                              cfg.walkableClimb)) {
        error = Failure(ctx, "rasterisation");
        return false;
    }
    // The first filter makes low obstacles within the climb walkable, so it precedes the other
    // two, which take away ledges and places with too little head room.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
        error = Failure(ctx, "the compact height field");
        return false;
    }
    // The later stages work on the compact field, so the large voxel field is freed before they
    // allocate.
    solid.reset();

    // Carve before eroding, so that the mesh keeps the agent radius away from every obstacle.
    std::vector<float> polygon;
    // A footprint's y is the world's z. Recast takes the heights separately and expects a convex
    // outline.
    for (const NavMeshCarveVolume& volume : source.GetCarveVolumes()) {
        polygon.clear();
        for (Vector2 corner : volume.footprint) {
            polygon.insert(polygon.end(), {corner.x, 0.0f, corner.y});
        }
        // The volume reaches down by the climb, so a floor slightly below its base is cut as well:
        // with minY 1 and a climb of 0.4, surfaces from 0.6 up are removed.
        rcMarkConvexPolyArea(&ctx, polygon.data(), static_cast<int>(volume.footprint.size()),
                             volume.minY - settings.agentClimb, volume.maxY + cfg.ch, RC_NULL_AREA, *compact);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) {
        error = Failure(ctx, "erosion");
        return false;
    }
    // Regions grow from the distance field, so it must be built first. The border size is 0
    // because there is a single tile.
    if (!rcBuildDistanceField(&ctx, *compact) ||
        !rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = Failure(ctx, "regions");
        return false;
    }
    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        error = Failure(ctx, "contours");
        return false;
    }
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh)) {
        error = Failure(ctx, "polygons");
        return false;
    }
    // Detour refuses a mesh with no polygons without giving a reason, so this case gets its own
    // message.
    if (mesh->npolys == 0) {
        error = "navigation bake found no walkable surface (no floor facing up, or all of it carved away)";
        return false;
    }
    // Vertex indices are 16 bits wide and 0xffff marks an unused polygon corner, so it cannot
    // serve as an index.
    if (mesh->nverts >= 0xffff) {
        error = "navigation bake failed: too many vertices for one tile; raise the cell size";
        return false;
    }
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail)) {
        error = Failure(ctx, "the detail mesh");
        return false;
    }
    // Recast leaves the flags at 0, and Detour's default filter passes over polygons with no flag
    // set.
    for (int i = 0; i < mesh->npolys; ++i) {
        mesh->areas[i] = kWalkableArea;
        mesh->flags[i] = kWalkableFlag;
    }

    // These parameters borrow the arrays of mesh and detail, so both must live until
    // dtCreateNavMeshData returns.
    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Agent sizes are given in metres here, unlike the cell counts in cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    // The polygon vertices are stored in cells relative to the mesh's own minimum corner, so the
    // bounds must come from the same mesh.
    std::copy(mesh->bmin, mesh->bmin + 3, params.bmin);
    std::copy(mesh->bmax, mesh->bmax + 3, params.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* navData = nullptr;
    int navDataSize = 0;
    if (!dtCreateNavMeshData(&params, &navData, &navDataSize)) {
        error = "navigation bake failed at the mesh data";
        return false;
    }
    // Detour allocated this buffer, so it is copied into the caller's vector and released with
    // dtFree.
    data.assign(navData, navData + navDataSize);
    dtFree(navData);
    return true;
}

} // namespace engine
