/*
 * Queues scene loads by name and swaps the active scene for a newly built one. LoadScene only
 * stores a name in the engine state; ApplyPendingLoad, or LoadSceneNow outside a frame, hands it
 * to Apply. Apply builds the new scene completely before touching the old one, so a failed build
 * costs nothing but a logged error. The builder is looked up at each load: the engine's own if it
 * has one, else the process-wide default.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"

#include <memory>

#include "engine/core/EngineState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// The builder a new engine starts with (io's, from its registration); an engine's own replaces it.
SceneManager::SceneBuilder& DefaultBuilder() {
    // A local static is constructed on first use, so a registration that runs during static
    // initialisation can set it in whatever order files are initialised.
    static SceneManager::SceneBuilder builder;
    return builder;
}

// `set` tells "no builder wanted" (set, with an empty function) from "never chosen", which falls
// back to the default.
struct BuilderHook {
    bool set = false;
    SceneManager::SceneBuilder build;
};

const SceneManager::SceneBuilder& Builder() {
    if (!Engine::HasCurrent())
        return DefaultBuilder();
    const BuilderHook& hook = Engine::Current().GetHook<BuilderHook>();
    return hook.set ? hook.build : DefaultBuilder();
}

} // namespace

bool SceneManager::Apply(EngineState& state, const std::string& name, std::string& error) {
    error.clear();
    auto scene = std::make_unique<Scene>(name, SceneManager::GetBuildIndexByName(name));
    scene->building = true;
    // Names the scene under construction only while the builder runs; it is cleared before either
    // outcome is handled.
    state.buildingScene = scene.get();
    bool ok = true;
    if (Builder())
        ok = Builder()(name, *scene, error);
    state.buildingScene = nullptr;
    if (!ok) {
        if (error.empty())
            error = "the scene could not be built";
        Log::Error("Scene \"" + name + "\" was not loaded: " + error);
        // The half-built objects must go while `scene` still exists; it is freed on return.
        Lifecycle::DiscardScene(*scene);
        state.FreeDestroyed();
        state.lastLoadError = error;
        return false;
    }

    // Unload: the old scene's objects go (their handlers run), then the new ones wake.
    Scene& old = *state.activeScene;
    // Handlers run by the destruction may add new roots, so the sweep repeats while any are left,
    // but at most 8 times, so a handler that keeps creating objects cannot hang the load.
    for (int guard = 0; guard < 8 && old.GetRootCount() > 0; ++guard) {
        for (GameObject* root : old.GetRootObjects())
            Object::Destroy(root);
    }
    state.FreeDestroyed();
    // The size is read again each round and no iterator is held, so a subsystem added during a
    // call does no harm to the loop.
    for (std::size_t i = 0; i < state.subsystems.size(); ++i)
        state.subsystems[i]->OnSceneUnloaded(old);
    std::unique_ptr<Scene> previous = std::move(state.activeScene);
    state.activeScene = std::move(scene);
    state.HierarchyChanged();
    previous.reset();

    Lifecycle::WakeScene(*state.activeScene);
    // Must come before the OnSceneLoaded calls: whatever is in it after them decides the result. A
    // failure reported there returns false with the new scene already active.
    state.lastLoadError.clear();
    for (std::size_t i = 0; i < state.subsystems.size(); ++i)
        state.subsystems[i]->OnSceneLoaded(*state.activeScene);
    // A subsystem that could not set the scene up (ReportLoadError) fails the load as a builder would.
    error = state.lastLoadError;
    return error.empty();
}

// Keeps the first message of a load; later reports do not overwrite it.
void SceneManager::ReportLoadError(std::string_view error) {
    EngineState& state = CurrentState();
    if (state.lastLoadError.empty())
        state.lastLoadError = std::string(error);
}

void SceneManager::LoadScene(std::string_view name) {
    CurrentState().pendingLoad = std::string(name);
}

// With 3 scenes in the list, 0 to 2 are accepted. A refused index leaves an earlier request
// waiting.
void SceneManager::LoadScene(int buildIndex) {
    EngineState& state = CurrentState();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(state.settings.buildScenes.size())) {
        Log::Error("No scene at build index " + std::to_string(buildIndex) + " (the build list has " +
                   std::to_string(state.settings.buildScenes.size()) + ")");
        return;
    }
    state.pendingLoad = state.settings.buildScenes[static_cast<std::size_t>(buildIndex)];
}

// An immediate load drops a waiting request. `error` is emptied on success, but left untouched
// when the load is put off to the next frame.
bool SceneManager::LoadSceneNow(std::string_view name, std::string* error) {
    EngineState& state = CurrentState();
    if (state.inStep) {
        // Inside a frame the objects being iterated must not vanish: it waits for the next frame.
        state.pendingLoad = std::string(name);
        return true;
    }
    state.pendingLoad.reset();
    std::string message;
    bool ok = Apply(state, std::string(name), message);
    if (error != nullptr)
        *error = message;
    return ok;
}

bool SceneManager::HasPendingLoad() {
    EngineState* state = CurrentStateOrNull();
    return state != nullptr && state->pendingLoad.has_value();
}

const std::string& SceneManager::GetLastLoadError() {
    return CurrentState().lastLoadError;
}

Scene& SceneManager::GetActiveScene() {
    return *CurrentState().activeScene;
}

Scene& SceneManager::GetPersistentScene() {
    return *CurrentState().persistentScene;
}

int SceneManager::GetSceneCountInBuildSettings() {
    return static_cast<int>(CurrentState().settings.buildScenes.size());
}

int SceneManager::GetBuildIndexByName(std::string_view name) {
    const auto& list = CurrentState().settings.buildScenes;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == name)
            return static_cast<int>(i);
    }
    return -1;
}

void SceneManager::SetSceneBuilder(SceneBuilder builder) {
    BuilderHook& hook = Engine::CurrentHook<BuilderHook>("the scene builder");
    hook.set = true;
    hook.build = std::move(builder);
}

// Takes effect at the next load of each engine that has not set its own builder, running ones
// included.
void SceneManager::SetDefaultSceneBuilder(SceneBuilder builder) {
    DefaultBuilder() = std::move(builder);
}

const SceneManager::SceneBuilder& SceneManager::GetSceneBuilder() {
    return Builder();
}

void SceneManager::ApplyPendingLoad() {
    EngineState& state = CurrentState();
    if (!state.pendingLoad)
        return;
    // Taken out and cleared before Apply, so a LoadScene called by a handler during the load stays
    // queued for the next frame.
    std::string name = std::move(*state.pendingLoad);
    state.pendingLoad.reset();
    std::string error;
    Apply(state, name, error);
}

} // namespace engine
