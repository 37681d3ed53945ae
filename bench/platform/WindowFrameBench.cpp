// The story house drawn in a window by Mesa's software renderer (SDL_VIDEODRIVER=offscreen and
// LP_NUM_THREADS=4 unless the environment says otherwise), at 1280 x 720 and 1920 x 1080: frames
// a second from the median whole frame (the game's step and the drawing, finished), and the CPU
// time of a frame over all the process's threads, which depends less on the machine's load.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "BenchSmoke.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Settings.h"
#include "engine/io/ProjectSettings.h"
#include "engine/io/SceneLoader.h"
#include "engine/platform/Window.h"
#include "engine/platform/internal/FrameDrawer.h"
#include "engine/platform/internal/GlRenderer.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

std::string AssetsDir() {
    const char* source = std::getenv("CATGAME_SOURCE_DIR");
    return source != nullptr && *source != '\0' ? std::string(source) + "/assets" : CATGAME_BENCH_ASSETS_DIR;
}

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Frame times in milliseconds; the median and the 99th percentile.
double Percentile(std::vector<double> ms, int percent) {
    std::sort(ms.begin(), ms.end());
    return ms.empty() ? 0.0
                      : ms[std::min(ms.size() - 1, ms.size() * static_cast<std::size_t>(percent) / 100)];
}

void BM_WindowFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "4", 0);
    Log::SetConsole(false);
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const int frames = BenchFrames(240);
    for (auto _ : state) {
        std::string error;
        Window window;
        Window::Options options;
        options.width = width;
        options.height = height;
        options.hidden = true;
        options.vsync = false;
        if (!window.Open(options, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        Settings settings;
        if (!ProjectSettings::Load(AssetsDir(), settings, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        settings.dataDir.clear();
        window.GetDrawableSize(settings.screenWidth, settings.screenHeight);
        settings.windowed = true;
        GlRenderer renderer;
        if (!renderer.Initialize(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        Engine engine(settings);
        engine.GetSubsystem<FrameDrawer>().SetRenderer(&renderer);
        Prefs::SetInt("TutorialComplete", 1);
        SceneLoader::Install();
        if (!SceneManager::LoadSceneNow("StoryScene", &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        std::vector<double> times;
        double cpuStart = 0.0;
        for (int frame = 0; frame < frames; ++frame) {
            if (frame == (frames < 10 ? 0 : 10)) {
                cpuStart = ProcessCpuMs();
            }
            const auto start = std::chrono::steady_clock::now();
            engine.Step(kDt);
            renderer.ReadPixels(1, 1); // waits for the drawing to finish
            window.SwapBuffers();
            if (frame >= 10 || frames < 10) // the first frames build caches
                times.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                        .count());
        }
        const double cpuMs =
            (ProcessCpuMs() - cpuStart) / static_cast<double>(std::max<std::size_t>(1, times.size()));
        const double median = Percentile(times, 50);
        state.counters["median_frame_ms"] = median;
        state.counters["p99_frame_ms"] = Percentile(times, 99);
        state.counters["cpu_frame_ms"] = cpuMs;
        state.counters["fps"] = median > 0.0 ? 1000.0 / median : 0.0;
        state.SetLabel(window.GetRendererName());
    }
}
BENCHMARK(BM_WindowFrame)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
