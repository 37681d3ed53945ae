/*
 * Keeps the chosen mode and everything that shows it in step: one switch supplies the label and
 * the scene name, and the lines after it apply them together. The overload without parameters
 * flips the mode through the same path. The scene name written into sceneTransition is what the
 * play button later fades into.
 */
#include "Scripts/flow/MainMenu.h"

#include "Scripts/flow/SceneTransition.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

using namespace engine;

void MainMenu::Awake() {
    Instance = this;
}

void MainMenu::ChangeGameMode(GameMode mode) {
    const char* label = nullptr;
    const char* scene = nullptr;
    switch (mode) {
    case GameMode::Story:
        label = "STORY";
        scene = "CutSceneSantaDrop";
        break;
    case GameMode::Sandbox:
        label = "SANDBOX";
        scene = "SandboxScene";
        break;
    default:
        // Leaving before the first assignment keeps mode, look and target scene consistent with
        // each other.
        return;
    }
    gameMode = mode;
    bgImageStory->SetActive(mode == GameMode::Story);
    bgImageSandbox->SetActive(mode == GameMode::Sandbox);
    modeText->SetText(label);
    sceneTransition->scene = scene;
}

void MainMenu::ChangeGameMode() {
    ChangeGameMode(gameMode == GameMode::Story ? GameMode::Sandbox : GameMode::Story);
}

CATGAME_REGISTER_TYPE(MainMenu, engine::Behaviour) {
    type.Field("bgImageStory", &MainMenu::bgImageStory);
    type.Field("bgImageSandbox", &MainMenu::bgImageSandbox);
    type.Field("modeText", &MainMenu::modeText);
    type.Field("sceneTransition", &MainMenu::sceneTransition);
    // The cast picks the overload without parameters; the bare name would be ambiguous here.
    type.Method("ChangeGameMode", static_cast<void (MainMenu::*)()>(&MainMenu::ChangeGameMode));
}
