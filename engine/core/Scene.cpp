/*
 * Creates root objects for one scene and lists its live ones.
 */
#include "engine/core/Scene.h"

#include "engine/core/EngineState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Transform.h"

namespace engine {

Scene::Scene(std::string sceneName, int index) : name(std::move(sceneName)), buildIndex(index) {}

// Hands out a copy, so callers may destroy or reparent roots while walking it. Destroyed
// transforms still in `roots` are skipped, so it can be shorter than GetRootCount().
std::vector<GameObject*> Scene::GetRootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots.size());
    for (Transform* t : roots) {
        if (!t->IsDestroyed())
            out.push_back(&t->GetGameObject());
    }
    return out;
}

GameObject* Scene::CreateObject(std::string objectName) {
    GameObject* object = CurrentState().NewObject(std::move(objectName), *this);
    Lifecycle::RefreshActivation(*object);
    return object;
}

} // namespace engine
