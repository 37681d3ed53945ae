#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Invoker.h"
#include "engine/core/Phase.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Subsystem;

/// Everything an Engine holds (engine code only; modules use the public classes).
class EngineState {
public:
    explicit EngineState(Settings s);
    ~EngineState();

    Settings settings;
    Prefs prefs;
    Random random;

    // Frame clock.
    float time = 0.0f;
    float deltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float accumulator = 0.0f;
    int frameCount = 0;
    bool inFixedStep = false;
    bool inStep = false;
    bool paused = false;
    bool shuttingDown = false;

    // Objects: the pool owns them; scenes order them.
    std::vector<std::unique_ptr<GameObject>> pool;
    std::vector<GameObject*> deadObjects;
    std::vector<std::pair<GameObject*, Component*>> deadComponents;
    std::unique_ptr<Scene> activeScene;
    std::unique_ptr<Scene> persistentScene;
    Scene* buildingScene = nullptr;

    Invoker invoker;
    RoutineRunner routines;

    std::vector<std::unique_ptr<Subsystem>> subsystems;
    std::map<std::type_index, std::shared_ptr<void>> hooks;
    std::vector<std::type_index> subsystemTypes;

    std::optional<std::string> pendingLoad;
    std::string lastLoadError;

    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assetCache;

    /// The scene new objects go to: the one being built during a load, else the active one.
    Scene& CreationScene() { return buildingScene != nullptr ? *buildingScene : *activeScene; }
    GameObject* NewObject(std::string name, Scene& scene);

    /// Any change to which objects/components exist or their order.
    void HierarchyChanged() { ++hierarchyVersion; }
    /// Every live component of the active scene, then of the persistent objects, in hierarchy
    /// order (inactive ones too). Rebuilt only after a change.
    const std::vector<Component*>& OrderedComponents();
    const std::vector<Behaviour*>& OrderedBehaviours();
    /// The components `cast` accepts (inactive ones too) with what it gives, in hierarchy order:
    /// one list per key, rebuilt only after a change.
    const std::vector<std::pair<Component*, void*>>& ComponentsOfType(const void* key,
                                                                      void* (*cast)(Component*));

    void RunPhase(Phase phase, float dt);
    /// Frees what was destroyed (end of frame, and after a scene unload).
    void FreeDestroyed();
    /// Destroys every object of every scene (engine shutdown).
    void DestroyAll();

private:
    std::uint64_t hierarchyVersion = 1;
    std::uint64_t cacheVersion = 0;
    std::vector<Component*> orderedComponents;
    std::vector<Behaviour*> orderedBehaviours;
    struct TypedList {
        std::uint64_t version = 0;
        std::vector<std::pair<Component*, void*>> entries;
    };
    std::unordered_map<const void*, TypedList> typedLists;
};

/// The current engine's state; asserts there is one.
EngineState& CurrentState();
/// nullptr when there is no engine.
EngineState* CurrentStateOrNull();

} // namespace engine
