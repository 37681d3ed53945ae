/*
 * Takes a headless run from launch options to exit status. PrepareSettings merges the options into
 * the project settings, the Engine is built from the result, and StartGame then sets up input and
 * the first scene. Run finally picks the frame count and hands the loop to HostLoop, which asks
 * GetFrameTime for each step. Failures travel back as a false result with a message in `error`,
 * and an empty message means the failure has already been logged.
 */
#include "engine/platform/GameRunner.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/io/ProjectSettings.h"
#include "engine/io/SceneLoader.h"
#include "engine/platform/HostLoop.h"

namespace engine {

bool GameRunner::PrepareSettings(const LaunchOptions& options, Settings& settings, std::string& scene,
                                 std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path assets = fs::absolute(options.assetsDir, ec);
    if (ec || !fs::is_directory(assets, ec)) {
        error = "--assets " + options.assetsDir + ": not a folder";
        return false;
    }
    if (!ProjectSettings::Load(assets.string(), settings, error))
        return false;

    if (!options.dataDir.empty()) {
        fs::create_directories(options.dataDir, ec);
        // The second test catches a path that exists but is no folder.
        if (ec || !fs::is_directory(options.dataDir, ec)) {
            error = "data folder " + options.dataDir + ": cannot be created (" + ec.message() + ")";
            return false;
        }
    }
    // Applied after ProjectSettings::Load so that the launch options win over the project's
    // values.
    settings.dataDir = options.dataDir;
    settings.seed = options.seed;
    settings.review = options.review;
    settings.ads = options.ads;
    // A size counts only when both sides are positive; otherwise the project's size stays.
    if (options.width > 0 && options.height > 0) {
        settings.screenWidth = options.width;
        settings.screenHeight = options.height;
    }
    // Without a scene option, buildScenes must have at least one entry.
    scene = options.scene.empty() ? settings.buildScenes.front() : options.scene;
    return true;
}

bool GameRunner::StartGame(const LaunchOptions& options, const std::string& scene, std::string& error) {
    SceneLoader::Install();
    InputSystem& input = Input::GetSystem();
    if (!input.Configure(options.inputFile, options.recordFile, error))
        return false;
    // Frame 0 stands for the whole recording: if it has a stored time, a fixed dt would contradict
    // it.
    if (options.dt.has_value() && input.GetSource() != nullptr && input.GetSource()->GetFrameTime(0)) {
        error = "--dt: " + options.inputFile +
                " is a recording that keeps the seconds of each of its frames; replay it without --dt";
        return false;
    }
    std::string loadError;
    // A scene that cannot be built has been reported by the scene manager (one error line).
    if (!SceneManager::LoadSceneNow(scene, &loadError)) {
        // The empty message tells Run to return 1 without printing a second error.
        error.clear();
        return false;
    }
    return true;
}

float GameRunner::GetFrameTime(const LaunchOptions& options, int frame) {
    const InputSource* source = Input::GetSystem().GetSource();
    const std::optional<float> recorded = source != nullptr ? source->GetFrameTime(frame) : std::nullopt;
    return recorded.value_or(options.dt.value_or(LaunchOptions::kDefaultDt));
}

int GameRunner::Run(const LaunchOptions& options) {
    Log::SetLevel(options.logLevel);
    Settings settings;
    std::string scene;
    std::string error;
    if (!PrepareSettings(options, settings, scene, error))
        return HostLoop::Stop(error);

    if (!options.screenshotFile.empty()) {
        Log::Warning("--screenshot " + options.screenshotFile +
                     ": a headless run draws nothing; no picture is written");
    }
    // `settings` is moved from here and must not be read again. The engine has to exist before
    // StartGame, which uses the input system and the scene manager.
    Engine engine(std::move(settings));
    if (!StartGame(options, scene, error))
        return error.empty() ? 1 : HostLoop::Stop(error);

    const InputSource* source = Input::GetSystem().GetSource();
    const std::optional<int> replay = source != nullptr ? source->GetReplayLength() : std::nullopt;
    HostLoop::Steps steps;
    // Holds `options` by reference, which is valid because the loop is played before Run returns.
    steps.frameTime = [&options](int frame) { return GetFrameTime(options, frame); };
    // With a 300-frame replay, a frames option of 100 plays 100 frames, and no option plays all
    // 300.
    return HostLoop::Play(engine, options,
                          options.frames.value_or(replay.value_or(LaunchOptions::kDefaultHeadlessFrames)), steps,
                          "headless");
}

} // namespace engine
