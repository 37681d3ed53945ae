/*
 * Bakes small scenes into navigation meshes and checks them from the outside, through triangles,
 * nearest-point queries, paths, debug edges and error messages. Each scene is gathered as source
 * geometry and handed to Bake, which works on the shared current mesh; later queries see the
 * latest bake. A bake that fails leaves no mesh at all, not the previous one. The tests compare
 * against the blocks the scenes were built from, with some slack for the coarseness of the baked
 * mesh.
 */
#include <gtest/gtest.h>

#include <vector>

#include "NavTestGeometry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/internal/NavMeshBaker.h"

using namespace engine;
using navtest::Block;

namespace {

// Nothing is baked here, so each test starts without a mesh and chooses its own scene.
class NavMeshBakeTest : public ::testing::Test {
protected:
    // Declared before mesh so that the engine exists when NavMesh::Current() is asked.
    Engine engine;
    NavMesh& mesh = NavMesh::Current();
};

} // namespace

TEST_F(NavMeshBakeTest, FloorBakesIntoWalkablePolygons) {
    NavMeshSourceGeometry source;
    navtest::AddFloor(source);
    ASSERT_TRUE(mesh.Bake(source)) << mesh.GetLastError();
    EXPECT_TRUE(mesh.IsBaked());
    EXPECT_GT(mesh.GetPolygonCount(), 0);
    // Every polygon is found by the default search: no polygon lacks flags.
    const NavMeshTriangulation tris = mesh.GetTriangulation();
    // Without triangles the loop below would pass without checking anything.
    ASSERT_FALSE(tris.indices.empty());
    for (std::size_t i = 0; i < tris.indices.size(); i += 3) {
        // Three indices make a triangle, and its centroid always lies inside it. The 0.05 search
        // around that point therefore has to find the mesh right there.
        const Vector3 centre = (tris.vertices[static_cast<std::size_t>(tris.indices[i])] +
                                tris.vertices[static_cast<std::size_t>(tris.indices[i + 1])] +
                                tris.vertices[static_cast<std::size_t>(tris.indices[i + 2])]) /
                               3.0f;
        Vector3 hit;
        EXPECT_TRUE(mesh.SamplePosition(centre, 0.05f, hit));
        EXPECT_NEAR(centre.y, 0.0f, 0.1f);
    }
}

TEST_F(NavMeshBakeTest, CarvedObstaclesLeaveNoFloorInsideAndKeepTheAgentRadiusAway) {
    // Closed boxes with more head room inside than an agent needs: rasterised alone they would
    // leave walkable floor inside.
    const std::vector<Block> blocks{
        {{-5.0f, 1.25f, -5.0f}, {1.5f, 1.25f, 1.5f}, 0.0f},
        {{5.0f, 1.25f, 5.0f}, {2.0f, 1.25f, 1.0f}, 35.0f},
        {{5.0f, 0.4f, -5.0f}, {1.0f, 0.4f, 0.6f}, 90.0f},
    };
    NavMeshSourceGeometry source;
    navtest::AddFloor(source);
    for (const Block& b : blocks) {
        navtest::AddBlock(source, b);
    }
    ASSERT_TRUE(mesh.Bake(source)) << mesh.GetLastError();
    // Read back from the bake instead of written as numbers, so the bound below follows the
    // defaults if they change.
    const float radius = mesh.GetBakedSettings().agentRadius;
    const float cell = mesh.GetBakedSettings().ResolvedCellSize();

    const NavMeshTriangulation tris = mesh.GetTriangulation();
    for (const Block& b : blocks) {
        SCOPED_TRACE(testing::Message() << "block at " << b.centre.x << ", " << b.centre.z);
        for (const Vector3& v : tris.vertices) {
            // The mesh is built from cells, so its outline may come somewhat nearer than the exact
            // radius. With a radius of 0.4 and cells of 0.1, for example, the bound would be 0.25.
            EXPECT_GE(b.FootprintDistance(v), radius - 1.5f * cell) << v.x << ", " << v.y << ", " << v.z;
        }
        Vector3 hit;
        // The radius reaches both the floor and the top of the block but not the floor beside it.
        // For the first block it is 1.45 from a height of 1.25, which at floor level spans only
        // about 0.73 sideways, less than the half width of 1.5.
        EXPECT_FALSE(mesh.SamplePosition(b.centre, b.half.y + 0.2f, hit));
        EXPECT_FALSE(mesh.SamplePosition({b.centre.x, 0.0f, b.centre.z}, 0.3f, hit));
        EXPECT_FALSE(mesh.SamplePosition({b.centre.x, b.half.y * 2.0f, b.centre.z}, 0.3f, hit)) << "the top";
    }
}

TEST_F(NavMeshBakeTest, SamplePositionFindsTheNearestPointWithinTheRadiusOnly) {
    ASSERT_TRUE(mesh.Bake(navtest::FloorWithWall()));
    // The wall's face is at x = -0.5; the mesh stops an agent radius before it.
    const float edge = -0.5f - mesh.GetBakedSettings().agentRadius;
    struct Case {
        const char* what;
        Vector3 point;
        float radius;
        bool found;
    };
    // The wall's middle is 0.5 plus the agent radius away from the nearest mesh, so a search of
    // 0.5 must fail there and one of 1.5 reaches out. Above the floor the same limit applies to
    // height: 0.4 is within 0.5 and 0.8 is not.
    const Case cases[]{
        {"on the floor", {-5.0f, 0.0f, 3.0f}, 0.1f, true},
        {"above the floor", {-5.0f, 0.4f, 3.0f}, 0.5f, true},
        {"too far above", {-5.0f, 0.8f, 3.0f}, 0.5f, false},
        {"beside the wall, near enough", {edge + 0.3f, 0.0f, 3.0f}, 0.5f, true},
        {"inside the wall", {0.0f, 0.0f, 3.0f}, 0.5f, false},
        {"inside the wall, wide radius", {0.0f, 0.0f, 3.0f}, 1.5f, true},
        {"beyond the floor", {13.0f, 0.0f, 0.0f}, 2.0f, false},
        {"zero radius off the mesh", {0.0f, 0.0f, 3.0f}, 0.0f, false},
        {"negative radius", {-5.0f, 0.0f, 3.0f}, -1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A value no search here could return, so a failed call that wrote to its output would
        // show.
        Vector3 hit{99.0f, 99.0f, 99.0f};
        EXPECT_EQ(mesh.SamplePosition(c.point, c.radius, hit), c.found);
        if (c.found) {
            EXPECT_LE(Vector3::Distance(hit, c.point), c.radius + 1e-4f);
            EXPECT_NEAR(hit.y, 0.0f, 0.1f);
            EXPECT_FALSE(navtest::kWall.Inside(hit));
        } else {
            EXPECT_EQ(hit, Vector3(99.0f, 99.0f, 99.0f)) << "left alone";
        }
    }
    Vector3 hit;
    ASSERT_TRUE(mesh.SamplePosition({0.0f, 0.0f, 3.0f}, 1.5f, hit));
    // The absolute value accepts either side, since the point sits midway between the two faces
    // and both are equally near.
    EXPECT_NEAR(std::fabs(hit.x), -edge, 0.15f) << "the nearest point, on the wall's near side";
    EXPECT_NEAR(hit.z, 3.0f, 0.15f);
}

TEST_F(NavMeshBakeTest, PathsGoAroundObstacles) {
    ASSERT_TRUE(mesh.Bake(navtest::FloorWithWall()));
    std::vector<Vector3> corners;
    const Vector3 from{-5.0f, 0.0f, 0.0f};
    const Vector3 to{5.0f, 0.0f, 0.0f};
    ASSERT_TRUE(mesh.CalculatePath(from, to, corners));
    ASSERT_GE(corners.size(), 2u);
    // The last corner has to be the target itself; a partial path would end short of it.
    EXPECT_NEAR(corners.back().x, to.x, 0.05f);
    EXPECT_NEAR(corners.back().z, to.z, 0.05f);
    EXPECT_GT(navtest::PathLength(from, corners), 16.0f) << "round the end of the wall, not through it";
    for (const Vector3& c : corners) {
        EXPECT_GT(navtest::kWall.FootprintDistance(c), 0.2f);
    }
}

TEST_F(NavMeshBakeTest, BadInputFailsWithAReasonAndLeavesNoMesh) {
    Log::Capture capture;
    // A good mesh is baked first, so the check after the failed bake shows that the old one is
    // gone.
    ASSERT_TRUE(mesh.Bake(navtest::FloorWithWall()));

    NavMeshSourceGeometry upsideDown;
    const std::vector<Vector3> quad{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // Seen from above, this order makes the triangles face down: the cross product of their edges
    // has a negative y. The geometry is accepted, and only the bake finds nothing to walk on.
    ASSERT_TRUE(upsideDown.AddWalkable(quad, std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_FALSE(mesh.Bake(upsideDown));
    EXPECT_FALSE(mesh.IsBaked());
    EXPECT_NE(mesh.GetLastError().find("no walkable surface"), std::string::npos) << mesh.GetLastError();

    EXPECT_FALSE(mesh.Bake(NavMeshSourceGeometry{}));
    EXPECT_FALSE(mesh.GetLastError().empty());
    EXPECT_GE(capture.Count(LogLevel::Error), 2);

    NavMeshSourceGeometry g;
    // The quad has vertices 0 to 3, so index 4 is out of range. The next two calls fail on an
    // index count that is not a multiple of three and on a coordinate that is not a number.
    EXPECT_FALSE(g.AddWalkable(quad, std::vector<int>{0, 1, 4}));
    EXPECT_FALSE(g.AddWalkable(quad, std::vector<int>{0, 1}));
    EXPECT_FALSE(g.AddWalkable(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 0, std::nanf("")}},
                               std::vector<int>{0, 2, 1}));
    // A refused call must add nothing, not even the vertices that were valid.
    EXPECT_TRUE(g.IsEmpty());
}

TEST_F(NavMeshBakeTest, SettingsOutOfRangeAreRefused) {
    struct Case {
        const char* what;
        void (*change)(NavMeshBuildSettings&);
    };
    // The NaN row matters because every ordered comparison with NaN is false: a check written as
    // "radius <= 0" would let it through.
    const Case cases[]{
        {"zero radius", [](NavMeshBuildSettings& s) { s.agentRadius = 0.0f; }},
        {"negative height", [](NavMeshBuildSettings& s) { s.agentHeight = -1.0f; }},
        {"negative climb", [](NavMeshBuildSettings& s) { s.agentClimb = -0.1f; }},
        {"vertical slope", [](NavMeshBuildSettings& s) { s.agentSlope = 90.0f; }},
        {"not a number", [](NavMeshBuildSettings& s) { s.agentRadius = std::nanf(""); }},
        {"tiny cells", [](NavMeshBuildSettings& s) { s.cellSize = 1e-5f; }},
        {"too many height cells", [](NavMeshBuildSettings& s) { s.cellHeight = 0.001f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh defaults for each row, so exactly one value is bad at a time.
        NavMeshBuildSettings settings;
        c.change(settings);
        EXPECT_FALSE(NavMeshBaker::Validate(settings).empty());
        // The setter takes bad values without complaint; the refusal comes from Bake.
        mesh.SetBuildSettings(settings);
        EXPECT_FALSE(mesh.Bake(navtest::FloorWithWall()));
        EXPECT_FALSE(mesh.IsBaked());
    }
    // The counterpart to the rows: the untouched defaults pass, so each refusal was due to the
    // changed value.
    EXPECT_TRUE(NavMeshBaker::Validate(NavMeshBuildSettings{}).empty());
}

TEST_F(NavMeshBakeTest, BuildSettingsComeFromTheProjectSettings) {
    Settings settings;
    settings.navAgentRadius = 0.5f;
    settings.navAgentHeight = 1.2f;
    settings.navAgentClimb = 0.2f;
    settings.navAgentSlope = 30.0f;
    // The current mesh is asked for again below because the fixture's reference was taken before
    // this engine existed.
    Engine other(settings);
    const NavMeshBuildSettings& s = NavMesh::Current().GetBuildSettings();
    EXPECT_FLOAT_EQ(s.agentRadius, 0.5f);
    EXPECT_FLOAT_EQ(s.agentHeight, 1.2f);
    EXPECT_FLOAT_EQ(s.agentClimb, 0.2f);
    EXPECT_FLOAT_EQ(s.agentSlope, 30.0f);
}

TEST_F(NavMeshBakeTest, DebugEdgesOutlineTheMeshOverTheFloor) {
    EXPECT_TRUE(mesh.GetDebugEdges().empty());
    ASSERT_TRUE(mesh.Bake(navtest::FloorWithWall()));
    const std::vector<NavMeshEdge> edges = mesh.GetDebugEdges();
    ASSERT_FALSE(edges.empty());
    int boundary = 0;
    for (const NavMeshEdge& e : edges) {
        boundary += e.boundary ? 1 : 0;
        EXPECT_NEAR(e.start.y, 0.0f, 0.15f);
        EXPECT_NEAR(e.end.y, 0.0f, 0.15f);
        // Tests the midpoint, since an edge can cross the wall with both ends outside it.
        EXPECT_FALSE(navtest::kWall.Inside((e.start + e.end) * 0.5f));
    }
    EXPECT_GT(boundary, 0);
    EXPECT_LT(boundary, static_cast<int>(edges.size())) << "inner edges too";
}

TEST_F(NavMeshBakeTest, BakingAgainReplacesTheMesh) {
    ASSERT_TRUE(mesh.Bake(navtest::FloorWithWall()));
    const std::uint64_t first = mesh.GetVersion();
    Vector3 hit;
    // With the wall in place the origin has no mesh near it, which gives the later success after
    // the second bake its meaning.
    ASSERT_FALSE(mesh.SamplePosition({0.0f, 0.0f, 0.0f}, 0.2f, hit));
    NavMeshSourceGeometry open;
    navtest::AddFloor(open);
    ASSERT_TRUE(mesh.Bake(open));
    EXPECT_NE(mesh.GetVersion(), first);
    EXPECT_TRUE(mesh.SamplePosition({0.0f, 0.0f, 0.0f}, 0.2f, hit));
    mesh.Clear();
    EXPECT_FALSE(mesh.IsBaked());
    EXPECT_FALSE(mesh.SamplePosition({0.0f, 0.0f, 0.0f}, 0.2f, hit));
}

TEST_F(NavMeshBakeTest, AHouseBakesIntoOneWalkableFloorThroughItsDoorways) {
    std::vector<Block> blocks;
    // Also fills in the blocks the house is made of, which the vertex check at the end needs.
    ASSERT_TRUE(mesh.Bake(navtest::House(&blocks))) << mesh.GetLastError();
    // From the kitchen corner to the hall, the bedroom and the living room, through the doors.
    const Vector3 kitchen{-6.5f, 0.0f, 1.0f};
    const Vector3 rooms[]{{6.0f, 0.0f, -4.0f}, {-4.0f, 0.0f, -2.0f}, {5.0f, 0.0f, 3.0f}};
    for (const Vector3& room : rooms) {
        std::vector<Vector3> corners;
        ASSERT_TRUE(mesh.CalculatePath(kitchen, room, corners));
        // The target takes the corner's own height, so only the horizontal distance is measured.
        EXPECT_LT(Vector3::Distance(corners.back(), {room.x, corners.back().y, room.z}), 0.05f)
            << "reached, not a partial path to " << room.x << ", " << room.z;
    }
    const NavMeshTriangulation tris = mesh.GetTriangulation();
    for (const Vector3& v : tris.vertices) {
        EXPECT_GT(v.x, -8.0f);
        EXPECT_LT(v.x, 8.0f);
        for (const Block& b : blocks) {
            EXPECT_FALSE(b.Inside(v));
        }
    }
}
