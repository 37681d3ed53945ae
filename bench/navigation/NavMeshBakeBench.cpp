/*
 * Times two navigation tasks on the same test house: baking its mesh, and finding a path across
 * the finished mesh. Both go through a byte buffer that the baker fills and the graph loads. Only
 * the bake, or only the corner search, lies inside the timed loop.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/navigation/internal/NavMeshBaker.h"
#include "engine/navigation/internal/NavMeshGraph.h"
#include "tests/engine/navigation/NavTestGeometry.h"

namespace {

// A house of the game's size must bake well under 100 ms.
void BM_BakeHouse(benchmark::State& state) {
    const engine::NavMeshSourceGeometry house = navtest::House();
    const engine::NavMeshBuildSettings settings;
    std::vector<unsigned char> data;
    std::string error;
    for (auto _ : state) {
        const bool ok = engine::NavMeshBaker::Bake(house, settings, data, error);
        benchmark::DoNotOptimize(ok);
        if (!ok) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    // Loaded after the loop, so counting the polygons adds nothing to the bake time.
    engine::NavMeshGraph graph;
    if (graph.Load(data, error)) {
        state.counters["polygons"] = graph.GetPolygonCount();
    }
    state.SetLabel(std::to_string(data.size()) + " bytes");
}
BENCHMARK(BM_BakeHouse)->Unit(benchmark::kMillisecond);

void BM_PathAcrossHouse(benchmark::State& state) {
    std::vector<unsigned char> data;
    std::string error;
    engine::NavMeshGraph graph;
    // Load runs only if the bake succeeded, so error holds the message of the step that failed.
    if (!engine::NavMeshBaker::Bake(navtest::House(), {}, data, error) || !graph.Load(data, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto from = graph.FindNearest({-6.5f, 0.0f, 1.0f}, {0.5f, 1.0f, 0.5f});
    const auto to = graph.FindNearest({6.0f, 0.0f, -4.0f}, {0.5f, 1.0f, 0.5f});
    // Both ends must be found before the loop dereferences them.
    if (!from || !to) {
        state.SkipWithError("no mesh at the path's ends");
        return;
    }
    // Declared outside the loop so that its construction is not timed.
    std::vector<engine::Vector3> corners;
    for (auto _ : state) {
        benchmark::DoNotOptimize(graph.FindCorners(*from, *to, corners));
    }
}
BENCHMARK(BM_PathAcrossHouse)->Unit(benchmark::kMicrosecond);

} // namespace
