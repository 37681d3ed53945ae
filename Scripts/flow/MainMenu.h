#pragma once

#include "Scripts/flow/GameMode.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

class SceneTransition;

/// The main menu: the chosen mode, its background and label, and where the play button leads.
/// The menu always opens in story mode; the scene's initial look must match it.
class MainMenu : public engine::Behaviour {
public:
    /// The menu of the current scene.
    static inline engine::Ref<MainMenu> Instance;

    GameMode gameMode = GameMode::Story;

    // Scene data.
    engine::Ref<engine::GameObject> bgImageStory;
    engine::Ref<engine::GameObject> bgImageSandbox;
    engine::Ref<engine::Text> modeText;
    engine::Ref<SceneTransition> sceneTransition;

    void Awake() override;

    /// Sets the mode, its background, its label and the play button's scene; any other value
    /// changes nothing.
    void ChangeGameMode(GameMode mode);
    /// Story to sandbox and back.
    void ChangeGameMode();
};
