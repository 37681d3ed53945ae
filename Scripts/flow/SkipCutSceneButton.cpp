/*
 * Hides the arrows at Start, shows them through a delayed call, and hands a press on to the
 * SceneLoader, which decides whether an ad comes first. Skipping does not depend on the arrows
 * being shown.
 */
#include "Scripts/flow/SkipCutSceneButton.h"

#include "Scripts/flow/SceneLoader.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"

void SkipCutSceneButton::Start() {
    SetArrows(false);
    // The method is given by name, so the string must match the name registered below.
    Invoke("ShowArrows", kArrowsDelay);
}

void SkipCutSceneButton::SkipCutScene() {
    sceneLoader->LoadScene();
}

void SkipCutSceneButton::ShowArrows() {
    SetArrows(true);
}

void SkipCutSceneButton::SetArrows(bool shown) {
    for (const engine::Ref<engine::Image>& arrow : rightArrows)
        arrow->SetEnabled(shown);
}

CATGAME_REGISTER_TYPE(SkipCutSceneButton, engine::Behaviour) {
    type.Field("rightArrows", &SkipCutSceneButton::rightArrows);
    type.Field("sceneLoader", &SkipCutSceneButton::sceneLoader);
    type.Method("SkipCutScene", &SkipCutSceneButton::SkipCutScene);
    type.Method("ShowArrows", &SkipCutSceneButton::ShowArrows);
}
