// Start-up to the first frame of the story house: the whole program (process start, loading its
// libraries, the scene load and one frame), and the part inside the process alone. The program keeps
// the baked navigation mesh in its data folder; the first start bakes it, later ones load it.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSmoke.h"
#include "StoryHouse.h"

// posix_spawn takes the child's environment as an argument, and POSIX leaves it to the program to
// declare this variable.
extern char** environ;

namespace {

// 20 timed runs, or 5 in a smoke run.
const int kRuns = BenchFrames(20);

// Times whole child processes. With firstStart the data folder is removed before each run, outside
// the timed part, so each one starts without a baked mesh. Otherwise the folder stays between
// runs, and a single slow first run among 20 hardly moves the median.
void ProgramToFirstFrame(benchmark::State& state, bool firstStart) {
    const std::string data = (std::filesystem::temp_directory_path() / "catgame-bench-start").string();
    const std::string assets = bench::AssetsDir();
    std::vector<std::string> words = {CATGAME_BENCH_GAME, "--headless", "--scene",  "StoryScene",
                                      "--frames",         "1",          "--log",    "error",
                                      "--data-dir",       data,         "--assets", assets};
    // These pointers lead into the strings of words, which must not change or go away while argv
    // is in use.
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    // The argument array has to end with a null pointer.
    argv.push_back(nullptr);
    for (auto _ : state) {
        bench::FrameTimes times;
        for (int run = 0; run < kRuns; ++run) {
            if (firstStart)
                std::filesystem::remove_all(data);
            const auto start = std::chrono::steady_clock::now();
            pid_t child = 0;
            int status = 0;
            // Waiting for the exit puts the child's shutdown into the time as well. A child ended
            // by a signal or with a code other than 0 stops the benchmark instead of adding a
            // time.
            if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0 ||
                waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                state.SkipWithError("the program did not run to its first frame");
                return;
            }
            times.Add(std::chrono::steady_clock::now() - start);
        }
        state.counters["median_ms"] = times.Percentile(50);
    }
    std::filesystem::remove_all(data);
}
void BM_ProgramToFirstFrame(benchmark::State& state) {
    ProgramToFirstFrame(state, false);
}
// One iteration already holds all kRuns starts, so the figure to read is median_ms, not the
// iteration's own time.
BENCHMARK(BM_ProgramToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ProgramToFirstFrameFirstStart(benchmark::State& state) {
    ProgramToFirstFrame(state, true);
}
BENCHMARK(BM_ProgramToFirstFrameFirstStart)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LoadToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        bench::FrameTimes times;
        for (int run = 0; run < kRuns; ++run) {
            const auto start = std::chrono::steady_clock::now();
            bench::StoryHouse house;
            if (!house.Ready()) {
                state.SkipWithError(house.Error().c_str());
                return;
            }
            house.Frame(0);
            // Taken while the house still exists, so its destruction at the end of the loop body
            // is not timed.
            times.Add(std::chrono::steady_clock::now() - start);
        }
        state.counters["median_ms"] = times.Percentile(50);
    }
}
BENCHMARK(BM_LoadToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
