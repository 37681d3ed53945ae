/*
 * Owns the objects, scenes and subsystems of one engine, and answers ordered queries over its
 * components. Creating an object puts it in the pool and at the end of its scene's roots, then
 * raises the hierarchy version; the cached lists compare their own version with that one and are
 * rebuilt on the next query. Destroyed objects and components wait in the dead lists until
 * FreeDestroyed releases their memory.
 */
#include "engine/core/EngineState.h"

#include <cassert>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Transform.h"

namespace engine {

// The initialisers read the settings member, not s, which has been moved from; this relies on
// settings being declared first. A fixed step that is zero, negative or NaN falls back to 0.02.
EngineState::EngineState(Settings s)
    : settings(std::move(s)), prefs(settings.dataDir), random(settings.seed),
      fixedDeltaTime(settings.fixedDeltaTime > 0.0f ? settings.fixedDeltaTime : 0.02f),
      activeScene(std::make_unique<Scene>("Untitled", -1)),
      persistentScene(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

// Defined here because the header only forward-declares GameObject and Subsystem, and destroying
// their unique_ptrs needs the full types.
EngineState::~EngineState() = default;

GameObject* EngineState::NewObject(std::string name, Scene& scene) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), &scene));
    GameObject* raw = object.get();
    raw->poolIndex = pool.size();
    pool.push_back(std::move(object));
    scene.roots.push_back(&raw->GetTransform());
    HierarchyChanged();
    return raw;
}

namespace {
// Depth first: an object's own components come before those of its children. A destroyed object is
// skipped with its whole subtree.
void AppendInOrder(const Transform& t, std::vector<Component*>& out) {
    const GameObject& o = t.GetGameObject();
    if (o.IsDestroyed())
        return;
    std::vector<Component*> components = o.GetAllComponents();
    out.insert(out.end(), components.begin(), components.end());
    for (int i = 0; i < t.GetChildCount(); ++i)
        AppendInOrder(*t.GetChild(i), out);
}
} // namespace

// The returned list is refilled in place after a hierarchy change, so a caller whose handlers may
// create or destroy things must iterate over a copy, as the frame loop does.
const std::vector<Component*>& EngineState::OrderedComponents() {
    if (cacheVersion == hierarchyVersion)
        return orderedComponents;
    orderedComponents.clear();
    orderedBehaviours.clear();
    for (Scene* scene : {activeScene.get(), persistentScene.get()}) {
        for (Transform* root : scene->roots)
            AppendInOrder(*root, orderedComponents);
    }
    for (Component* c : orderedComponents) {
        if (auto* b = ComponentCast<Behaviour>(c))
            orderedBehaviours.push_back(b);
    }
    cacheVersion = hierarchyVersion;
    return orderedComponents;
}

const std::vector<Behaviour*>& EngineState::OrderedBehaviours() {
    // Called for its side effect: it refreshes both lists together.
    OrderedComponents();
    return orderedBehaviours;
}

// The list is found by key alone, so a key must always come with the same cast.
const std::vector<std::pair<Component*, void*>>& EngineState::ComponentsOfType(const void* key,
                                                                               void* (*cast)(Component*)) {
    TypedList& list = typedLists[key];
    if (list.version != hierarchyVersion) {
        list.entries.clear();
        for (Component* c : OrderedComponents()) {
            if (void* typed = cast(c))
                list.entries.emplace_back(c, typed);
        }
        list.version = hierarchyVersion;
    }
    return list.entries;
}

void EngineState::RunPhase(Phase phase, float dt) {
    // By index: a subsystem created during the phase joins at the end.
    for (std::size_t i = 0; i < subsystems.size(); ++i)
        subsystems[i]->OnPhase(phase, dt);
}

void EngineState::FreeDestroyed() {
    // Destructors may queue more, so the lists are swapped into locals and the loop runs until
    // both stay empty. Components go first because that step still reads their owning objects.
    while (!deadComponents.empty() || !deadObjects.empty()) {
        std::vector<std::pair<GameObject*, Component*>> components;
        components.swap(deadComponents);
        for (auto [object, component] : components) {
            if (object->IsDestroyed())
                continue; // freed with its object below
            auto& owned = object->owned;
            for (auto it = owned.begin(); it != owned.end(); ++it) {
                if (it->get() == component) {
                    owned.erase(it);
                    break;
                }
            }
        }
        std::vector<GameObject*> objects;
        objects.swap(deadObjects);
        for (GameObject* object : objects) {
            std::size_t index = object->poolIndex;
            assert(index < pool.size() && pool[index].get() == object);
            // Swap and pop: to free index 1 of 5, the last object moves to index 1, has its
            // poolIndex updated, and the tail is dropped. Pool order carries no meaning, since the
            // scenes keep the hierarchy order.
            if (index != pool.size() - 1) {
                std::swap(pool[index], pool.back());
                pool[index]->poolIndex = index;
            }
            pool.pop_back();
        }
    }
}

void EngineState::DestroyAll() {
    // OnDestroy handlers may create new objects, so passes repeat until one finds no roots, up to
    // eight.
    for (int guard = 0; guard < 8; ++guard) {
        bool any = false;
        for (Scene* scene : {activeScene.get(), persistentScene.get()}) {
            for (GameObject* root : scene->GetRootObjects()) {
                Object::Destroy(root);
                any = true;
            }
        }
        if (!any)
            break;
    }
    FreeDestroyed();
    invoker.Clear();
    routines.StopAll();
}

EngineState& CurrentState() {
    return Engine::Current().GetState();
}

EngineState* CurrentStateOrNull() {
    return Engine::HasCurrent() ? &Engine::Current().GetState() : nullptr;
}

} // namespace engine
