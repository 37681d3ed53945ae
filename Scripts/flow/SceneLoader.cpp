/*
 * Loads sceneName at once, or from the interstitial's callback when showads is set.
 */
#include "Scripts/flow/SceneLoader.h"

#include "Scripts/services/AdManager.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"

void SceneLoader::LoadScene() {
    if (!showads) {
        engine::SceneManager::LoadScene(sceneName);
        return;
    }
    // The callback owns a copy of the name, so it does not need this object to exist when it runs.
    AdManager::Interstitial([name = sceneName] { engine::SceneManager::LoadScene(name); });
}

CATGAME_REGISTER_TYPE(SceneLoader, engine::Behaviour) {
    type.Field("sceneName", &SceneLoader::sceneName);
    type.Field("showads", &SceneLoader::showads);
    type.Method("LoadScene", &SceneLoader::LoadScene);
}
