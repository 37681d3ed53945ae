/*
 * Plays the game headless from start to finish: the options and the project file become Settings,
 * the Settings an Engine, and the Engine is stepped a set number of times. Command line values are
 * laid over the project's after the file is read, so they win. The first failure ends the run with
 * status 1.
 */
#include "engine/io/GameRunner.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/io/ProjectSettings.h"
#include "engine/io/SceneLoader.h"

namespace engine {

namespace {

int Stop(const std::string& message) {
    std::fprintf(stderr, "catgame: %s\n", message.c_str());
    return 1;
}

} // namespace

int GameRunner::Run(const LaunchOptions& options) {
    namespace fs = std::filesystem;
    Log::SetLevel(options.logLevel);

    std::error_code ec;
    const fs::path assets = fs::absolute(options.assetsDir, ec);
    if (ec || !fs::is_directory(assets, ec)) {
        return Stop("--assets " + options.assetsDir + ": not a folder");
    }
    Settings settings;
    std::string error;
    if (!ProjectSettings::Load(assets.string(), settings, error)) return Stop(error);

    if (!options.dataDir.empty()) {
        fs::create_directories(options.dataDir, ec);
        if (ec || !fs::is_directory(options.dataDir, ec)) {
            return Stop("data folder " + options.dataDir + ": cannot be created (" + ec.message() + ")");
        }
    }
    settings.dataDir = options.dataDir;
    settings.seed = options.seed;
    // The size is taken only as a pair: a 0 on either side keeps the project's screen size.
    if (options.width > 0 && options.height > 0) {
        settings.screenWidth = options.width;
        settings.screenHeight = options.height;
    }
    // Has to be copied out before settings is moved into the engine. front() needs a non-empty
    // list, which holds because ProjectSettings::Load fails on an empty "buildScenes".
    const std::string scene = options.scene.empty() ? settings.buildScenes.front() : options.scene;

    Engine engine(std::move(settings));
    SceneLoader::Install();
    // A scene that cannot be built has been reported by the scene manager (one error line).
    if (!SceneManager::LoadSceneNow(scene, &error)) return 1;

    const int frames = options.frames.value_or(LaunchOptions::kDefaultHeadlessFrames);
    for (int frame = 0; frame < frames; ++frame) {
        // Sampled before the step, so the load error is looked at only after a frame that began
        // with a load waiting.
        const bool loading = SceneManager::HasPendingLoad();
        engine.Step(options.dt);
        // A scene the game asks for that cannot be built is as fatal as the first one.
        if (loading && !SceneManager::GetLastLoadError().empty()) return 1;
    }
    Log::Info("catgame: " + std::to_string(frames) + " frames of \"" + SceneManager::GetActiveScene().GetName() +
              "\" played headless");
    return 0;
}

} // namespace engine
