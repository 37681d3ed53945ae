/*
 * Finds the file for a scene name and hands it to a SceneBuild that fills the given Scene. Build
 * checks the name and maps it to a path, BuildFile takes a path as it is, and both end in BuildAt.
 * Build is also registered as SceneManager's default builder during setup, so loading a scene by
 * name arrives here.
 */
#include "engine/io/SceneLoader.h"

#include <filesystem>

#include "engine/core/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/io/internal/SceneBuild.h"

namespace engine {

namespace {

bool BuildAt(const std::string& path, std::string_view expectedName, Scene& into, std::string& error) {
    if (!Engine::HasCurrent()) {
        error = path + ": no engine to build the scene in";
        return false;
    }
    const Settings& settings = Engine::Current().GetSettings();
    SceneBuild build(into, settings.assetsDir, settings);
    if (build.BuildFile(path, expectedName))
        return true;
    // The message belongs to the local SceneBuild, so it is copied out before that object goes
    // away.
    error = build.GetError();
    return false;
}

} // namespace

// A program that registers io builds scenes from files without further setup.
CATGAME_REGISTER_SETUP() {
    SceneManager::SetDefaultSceneBuilder(&SceneLoader::Build);
}

void SceneLoader::Install() {
    SceneManager::SetSceneBuilder(&SceneLoader::Build);
}

bool SceneLoader::Build(const std::string& sceneName, Scene& into, std::string& error) {
    if (!Engine::HasCurrent()) {
        error = "scene \"" + sceneName + "\": no engine to build it in";
        return false;
    }
    const std::string& assetsDir = Engine::Current().GetSettings().assetsDir;
    // The name becomes part of a path: a leading slash would replace the assets folder when
    // joined, and ".." could climb out of it. Inner slashes are allowed, so "levels/one" means
    // scenes/levels/one.json, while "a..b" is refused too.
    if (sceneName.empty() || sceneName.front() == '/' || sceneName.find("..") != std::string::npos) {
        error = "\"" + sceneName + "\" is not a scene name";
        return false;
    }
    const std::filesystem::path path = std::filesystem::path(assetsDir) / "scenes" / (sceneName + ".json");
    // With an error code the check does not throw on a file system error; such a failure is
    // reported as a missing file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "no scene \"" + sceneName + "\": there is no file " + path.string();
        return false;
    }
    return BuildAt(path.string(), sceneName, into, error);
}

bool SceneLoader::BuildFile(const std::string& path, Scene& into, std::string& error) {
    return BuildAt(path, "", into, error);
}

} // namespace engine
