/*
 * Relays the call to the current CutSceneManager, which asks for the interstitial and then
 * restores the house; without a manager nothing happens.
 */
#include "Scripts/flow/CutSceneAnimationEventHandler.h"

#include "Scripts/flow/CutSceneManager.h"
#include "engine/core/TypeRegistry.h"

CATGAME_REGISTER_TYPE(CutSceneAnimationEventHandler, engine::Behaviour) {
    type.Method("CutSceneEnded", &CutSceneAnimationEventHandler::CutSceneEnded);
}

void CutSceneAnimationEventHandler::CutSceneEnded() {
    if (CutSceneManager* manager = CutSceneManager::Instance.Get())
        manager->CutSceneEnded();
}
