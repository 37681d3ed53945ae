#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/DataFile.h"

namespace {

// Reading grows with the file's size: an object of N keys reads in time proportional to N
// (the complexity Google Benchmark fits should come out as O(N)).
void BM_ReadObjectOfManyKeys(benchmark::State& state) {
    std::string text = "{";
    for (int i = 0; i < state.range(0); ++i)
        text += (i == 0 ? "\"k" : ", \"k") + std::to_string(i) + "\": " + std::to_string(i);
    text += "}";
    for (auto _ : state) {
        engine::DataFile file;
        const bool ok = file.Parse(text, "many.json");
        benchmark::DoNotOptimize(ok);
        if (!ok) {
            state.SkipWithError(file.GetError().c_str());
            break;
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadObjectOfManyKeys)->RangeMultiplier(4)->Range(1000, 64000)->Complexity();

} // namespace
