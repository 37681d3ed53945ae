// Whole frames of the story house, headless: the grandmother on her routine and the player cat
// walking a square round the living room, 3,600 frames (a minute of play at 60 frames a second).
// Reports the median frame cost and the peak resident memory of the process.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Scripts/granny/GrannyStory.h"
#include "Scripts/player/CatPlayer.h"
#include "Scripts/player/CharacterInputs.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/io/ProjectSettings.h"
#include "engine/io/SceneLoader.h"
#include "engine/math/Vector2.h"

using namespace engine;

namespace {

constexpr int kFrames = 3600;
constexpr float kDt = 1.0f / 60.0f;

std::string AssetsDir() {
    if (const char* source = std::getenv("CATGAME_SOURCE_DIR"); source != nullptr && *source != '\0') {
        return (std::filesystem::path(source) / "assets").string();
    }
    return CATGAME_BENCH_ASSETS_DIR;
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// The stick and the view as a player holds them: two seconds forward, then a quarter turn to the
// right over half a second, round and round.
void ScriptedWalk(CharacterInputs& inputs, int frame) {
    constexpr int kLeg = 150;
    const int inLeg = frame % kLeg;
    if (inLeg < 120) {
        inputs.MoveInput(Vector2(0.0f, 1.0f));
        inputs.LookInput(Vector2(0.0f, 0.0f));
    } else {
        inputs.MoveInput(Vector2(0.0f, 0.0f));
        inputs.LookInput(Vector2(90.0f / 30.0f, 0.0f));
    }
}

void BM_StorySceneFrame(benchmark::State& state) {
    Log::SetConsole(false);
    for (auto _ : state) {
        Settings settings;
        std::string error;
        if (!ProjectSettings::Load(AssetsDir(), settings, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        settings.dataDir.clear();
        Engine engine(settings);
        Prefs::SetInt("TutorialComplete", 1);
        SceneLoader::Install();
        if (!SceneManager::LoadSceneNow("StoryScene", &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        CharacterInputs* inputs =
            CatPlayer::Instance ? CatPlayer::Instance->GetComponent<CharacterInputs>() : nullptr;
        if (inputs == nullptr) {
            state.SkipWithError("StoryScene has no player cat");
            return;
        }

        const GrannyStory* granny = dynamic_cast<const GrannyStory*>(Granny::Instance.Get());
        if (granny == nullptr) {
            state.SkipWithError("StoryScene has no story grandmother");
            return;
        }
        const Transform& cat = CatPlayer::Instance->GetTransform();

        std::vector<double> frameMs;
        frameMs.reserve(kFrames);
        double catWalked = 0.0;
        int stopsBegun = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            ScriptedWalk(*inputs, frame);
            const Vector3 catBefore = cat.GetPosition();
            const int stopBefore = granny->actionNumber;
            const auto start = std::chrono::steady_clock::now();
            engine.Step(kDt);
            const auto end = std::chrono::steady_clock::now();
            frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            catWalked += Vector3::Distance(catBefore, cat.GetPosition());
            if (granny->actionNumber != stopBefore)
                ++stopsBegun;
        }
        // What the minute held, so that a run where nobody moved shows.
        state.counters["cat_walked_m"] = catWalked;
        state.counters["granny_stops_begun"] = stopsBegun;
        std::sort(frameMs.begin(), frameMs.end());
        state.counters["median_frame_ms"] = frameMs[frameMs.size() / 2];
        state.counters["p99_frame_ms"] = frameMs[frameMs.size() * 99 / 100];
        state.counters["max_frame_ms"] = frameMs.back();
    }
    state.counters["peak_rss_mb"] = PeakResidentMegabytes();
}

BENCHMARK(BM_StorySceneFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
