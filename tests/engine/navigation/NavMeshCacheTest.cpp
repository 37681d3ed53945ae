/*
 * Runs the bake cache end to end: a mesh baked under a scene name is kept in a file in a scratch
 * folder, and a later bake of the same geometry and settings takes it from there. The tests reach
 * that file three ways: through an engine's NavMesh, through a NavMeshBakeCache opened on the same
 * folder, and as raw bytes. Planting or spoiling the file between bakes shows which source a mesh
 * came from. An engine must be built from `settings` after SetUp has filled in the data folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "NavTestGeometry.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/internal/NavMeshBakeCache.h"
#include "engine/navigation/internal/NavMeshBaker.h"
#include "tests/fixtures/ScratchPath.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Holds the scratch folder and two geometries: `wall`, built with the fixture, and `floor`, which
// stays empty until SetUp fills it.
class NavMeshCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = ScratchPath("catgame-navcache-");
        // Clears what an interrupted run may have left, since a kept mesh from it would be loaded
        // instead of baked.
        fs::remove_all(dir);
        settings.dataDir = dir.string();
        navtest::AddFloor(floor);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Bakes straight through NavMeshBaker, so no cache is read or written. It uses EXPECT because
    // gtest's ASSERT macros return without a value and so need a void function.
    static std::vector<unsigned char> Baked(const NavMeshSourceGeometry& source) {
        std::vector<unsigned char> data;
        std::string error;
        EXPECT_TRUE(NavMeshBaker::Bake(source, NavMeshBuildSettings{}, data, error)) << error;
        return data;
    }
    // Binary mode and stream buffer iterators keep the bytes as they are, with no newline
    // translation or skipped whitespace. A file that cannot be opened reads as an empty string.
    static std::string ReadAll(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The temporary stream closes at the end of the statement, so the bytes are on file before the
    // next call reads them.
    static void WriteAll(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    fs::path dir;
    fs::path cacheDir() const { return dir / "cache"; }
    Settings settings;
    const NavMeshSourceGeometry wall = navtest::FloorWithWall();
    NavMeshSourceGeometry floor;
};

} // namespace

TEST_F(NavMeshCacheTest, ASceneLoadsItsKeptMeshUntilItsGeometryChanges) {
    int wallPolygons = 0;
    {
        // This engine ends with its block, so the second one further down starts with no mesh in
        // memory.
        Engine engine(settings);
        ASSERT_TRUE(NavMesh::Current().Bake(wall, "House")) << NavMesh::Current().GetLastError();
        wallPolygons = NavMesh::Current().GetPolygonCount();
    }
    const fs::path file = cacheDir() / "navmesh-House.bin";
    ASSERT_TRUE(fs::is_regular_file(file));

    // Plant the bare floor's mesh under the walled floor's key: a start that loads it proves the
    // kept data is what is used.
    const NavMeshBakeCache cache(cacheDir().string());
    // The planted data is found only if this key equals the one the engine computes, so the
    // engine's settings must come to the default NavMeshBuildSettings.
    const std::uint64_t wallKey = NavMeshBakeCache::KeyOf(wall, NavMeshBuildSettings{});
    std::string error;
    ASSERT_TRUE(cache.Store("House", wallKey, Baked(floor), error)) << error;
    Engine engine(settings);
    NavMesh& mesh = NavMesh::Current();
    ASSERT_TRUE(mesh.Bake(wall, "House"));
    const int floorPolygons = mesh.GetPolygonCount();
    // If the counts were equal, the planted mesh could not be told from a fresh bake, here or at
    // the end of the test.
    EXPECT_NE(floorPolygons, wallPolygons);

    // Other geometry under the same name is baked and replaces what was kept.
    ASSERT_TRUE(mesh.Bake(floor, "House"));
    // A name keeps one mesh: storing under the floor's key has replaced the wall's entry in the
    // same file.
    EXPECT_TRUE(cache.Find("House", wallKey).empty());
    // Comparing whole buffers relies on a bake giving the same bytes for the same input.
    EXPECT_EQ(cache.Find("House", NavMeshBakeCache::KeyOf(floor, NavMeshBuildSettings{})), Baked(floor));

    // Other settings are another key.
    NavMeshBuildSettings wider;
    wider.agentRadius = 0.5f;
    EXPECT_NE(NavMeshBakeCache::KeyOf(floor, wider), NavMeshBakeCache::KeyOf(floor, NavMeshBuildSettings{}));

    // Without a scene name nothing is kept or read.
    ASSERT_TRUE(cache.Store("House", wallKey, Baked(floor), error));
    ASSERT_TRUE(mesh.Bake(wall));
    EXPECT_EQ(mesh.GetPolygonCount(), wallPolygons);
}

TEST_F(NavMeshCacheTest, ABrokenKeptFileIsBakedOverAndNeverLoaded) {
    struct Case {
        const char* name;
        std::function<void(std::string&)> spoil;
    };
    // Each entry damages a good file in one way. The flipped byte leaves the length right, so a
    // size check alone would let it through.
    const std::vector<Case> cases{
        {"empty", [](std::string& b) { b.clear(); }},
        {"header only", [](std::string& b) { b.resize(40); }},
        {"torn in the data", [](std::string& b) { b.resize(b.size() / 2); }},
        {"one data byte flipped", [](std::string& b) { b[b.size() - 7] ^= 0x20; }},
        {"another magic", [](std::string& b) { b[0] = 'X'; }},
        {"another format", [](std::string& b) { b[8] ^= 1; }},
        {"longer than it says", [](std::string& b) { b += "extra"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the engine's first bake, or that bake would meet the file of the
        // previous case.
        fs::remove_all(dir);
        Engine engine(settings);
        NavMesh& mesh = NavMesh::Current();
        ASSERT_TRUE(mesh.Bake(wall, "House"));
        const int polygons = mesh.GetPolygonCount();
        const fs::path file = cacheDir() / "navmesh-House.bin";
        const std::string good = ReadAll(file);
        std::string bad = good;
        c.spoil(bad);
        WriteAll(file, bad);

        const NavMeshBakeCache cache(cacheDir().string());
        // Asks the cache directly first: a damaged file counts as nothing kept, and the bake below
        // then has to make its own mesh.
        EXPECT_TRUE(cache.Find("House", NavMeshBakeCache::KeyOf(wall, NavMeshBuildSettings{})).empty());
        ASSERT_TRUE(mesh.Bake(wall, "House")) << mesh.GetLastError();
        EXPECT_EQ(mesh.GetPolygonCount(), polygons);
        EXPECT_EQ(ReadAll(file), good) << "the bake writes a whole file again";
    }
}

TEST_F(NavMeshCacheTest, NamesThatDoNotSuitAFileAndUnwritableFoldersKeepNothing) {
    const NavMeshBakeCache cache(cacheDir().string());
    for (const char* name : {"", "../Outside", "a/b", "dot.ted", "with space"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(cache.PathOf(name), "");
        std::string error;
        // A name unfit for a file is not an error: Store reports success and Find simply comes
        // back with nothing.
        EXPECT_TRUE(cache.Store(name, 1, {1, 2, 3}, error));
        EXPECT_TRUE(cache.Find(name, 1).empty());
    }
    // The refused names did not even cause the folder to be made.
    EXPECT_FALSE(fs::exists(cacheDir()));
    EXPECT_EQ(NavMeshBakeCache("").PathOf("House"), "");

    // A file where the folder should be: the scene still bakes, nothing is kept.
    fs::create_directories(dir);
    WriteAll(cacheDir(), "not a folder");
    Engine engine(settings);
    EXPECT_TRUE(NavMesh::Current().Bake(wall, "House"));
    EXPECT_EQ(ReadAll(cacheDir()), "not a folder");
}
