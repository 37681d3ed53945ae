#pragma once

#include <cstdlib>

// CATGAME_BENCH_SMOKE=1: a benchmark runs a few frames only, to show that it still builds and runs.
inline bool BenchSmoke() {
    const char* smoke = std::getenv("CATGAME_BENCH_SMOKE");
    return smoke != nullptr && *smoke != '\0' && *smoke != '0';
}

// `frames`, or a handful of them in a smoke run.
inline int BenchFrames(int frames) {
    return BenchSmoke() ? (frames < 5 ? frames : 5) : frames;
}
