// The main of every benchmark program: registers the types of the library it measures, then runs
// the benchmarks. CATGAME_BENCH_SMOKE=1 in the environment asks each benchmark for a few frames
// only (the build checks that they run; their timings mean nothing then).

#include <benchmark/benchmark.h>

#include <vector>

#include "BenchSmoke.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
void CATGAME_BENCH_REGISTRATION(TypeRegistry& registry);
}

int main(int argc, char** argv) {
    engine::CATGAME_BENCH_REGISTRATION(engine::TypeRegistry::Instance());
    std::vector<char*> args(argv, argv + argc);
    char shortest[] = "--benchmark_min_time=0.000001";
    if (BenchSmoke())
        args.push_back(shortest);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
