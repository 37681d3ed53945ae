#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class EngineState;
class Scene;

/// Scene loads in single mode: a request is applied at the start of the next frame and the last
/// request of a frame wins. The old scene's non-persistent objects are destroyed (OnDisable,
/// OnDestroy; their delayed calls and routines end), the new scene's objects are built, then woken
/// in hierarchy order. Persistent objects and the frame clock run on.
class SceneManager {
public:
    static void LoadScene(std::string_view name);
    /// Index into Settings::buildScenes; out of range is reported and ignored.
    static void LoadScene(int buildIndex);
    /// Loads now, outside a frame (program start, tests). False with `error` set when the scene
    /// cannot be built; the old scene is kept. Called inside a frame it acts as LoadScene (the load
    /// is applied at the start of the next frame; see GetLastLoadError then) and returns true.
    static bool LoadSceneNow(std::string_view name, std::string* error = nullptr);
    static bool HasPendingLoad();
    /// Empty after a load that worked; the builder's message after one that failed.
    static const std::string& GetLastLoadError();
    /// Subsystems, from OnSceneLoaded: the scene loaded but cannot be played (already logged); the
    /// load counts as failed.
    static void ReportLoadError(std::string_view error);

    static Scene& GetActiveScene();
    /// Where persistent objects live.
    static Scene& GetPersistentScene();
    static int GetSceneCountInBuildSettings();
    /// -1 when the name is not in the build list.
    static int GetBuildIndexByName(std::string_view name);

    /// How a scene is built from its name (io installs one that reads assets/scenes). Returns false
    /// with `error` set when the scene cannot be built. Without a builder a load makes an empty
    /// scene. Objects are created with Scene::CreateObject or GameObject::Create.
    using SceneBuilder = std::function<bool(const std::string& sceneName, Scene& into, std::string& error)>;
    /// The current engine's builder (nullptr: none); the next engine starts from the default again.
    static void SetSceneBuilder(SceneBuilder builder);
    /// The builder every engine starts with (io's registration sets it).
    static void SetDefaultSceneBuilder(SceneBuilder builder);
    static const SceneBuilder& GetSceneBuilder();

    /// Step 1 of the frame: applies the pending request, if any. Engine code.
    static void ApplyPendingLoad();

private:
    static bool Apply(EngineState& state, const std::string& name, std::string& error);
};

} // namespace engine
