/*
 * Forwards the bound call to MainMenu::Instance, which the menu's Awake must have set beforehand.
 */
#include "Scripts/flow/ChangeGameMode.h"

#include "Scripts/flow/MainMenu.h"
#include "engine/core/TypeRegistry.h"

void ChangeGameMode::ChangeMode() {
    MainMenu::Instance->ChangeGameMode();
}

CATGAME_REGISTER_TYPE(ChangeGameMode, engine::Behaviour) {
    type.Method("ChangeMode", &ChangeGameMode::ChangeMode);
}
