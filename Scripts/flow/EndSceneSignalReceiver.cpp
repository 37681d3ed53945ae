/*
 * Switches the end scene's canvas on when ActivateUI is called; canvas must be bound in the scene
 * beforehand.
 */
#include "Scripts/flow/EndSceneSignalReceiver.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

void EndSceneSignalReceiver::ActivateUI() {
    canvas->SetActive(true);
}

CATGAME_REGISTER_TYPE(EndSceneSignalReceiver, engine::Behaviour) {
    type.Field("canvas", &EndSceneSignalReceiver::canvas);
    type.Method("ActivateUI", &EndSceneSignalReceiver::ActivateUI);
}
