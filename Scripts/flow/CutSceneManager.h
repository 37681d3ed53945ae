#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine

/// What follows a catch in the story: a fade to black, the caught cat's punishment animation while
/// the house, the cats, Granny and the interface are hidden, an interstitial, and the house back
/// as it was. A catch of a cat that has reached the catch limit ends the story with the other
/// cat's end scene instead.
class CutSceneManager : public engine::Behaviour {
public:
    static constexpr const char* kBlackCatWinScene = "CutScene4";
    static constexpr const char* kGingerCatWinScene = "CutScene3";

    /// The manager of the current story scene.
    static inline engine::Ref<CutSceneManager> Instance;
    engine::Ref<engine::GameObject> cat;
    engine::Ref<engine::GameObject> catOpponent;
    engine::Ref<engine::GameObject> granny;
    /// Inactive until needed; each plays once from the start whenever it is switched on.
    engine::Ref<engine::GameObject> cutSceneAnimationPlayerCat;
    engine::Ref<engine::GameObject> cutSceneAnimationEnemyCat;
    engine::Ref<engine::GameObject> canvasSleepEyes;
    engine::Ref<engine::GameObject> canvas;
    /// Full-screen black; inactive and transparent until a fade.
    engine::Ref<engine::Image> darkImage;

    void Awake() override;

    /// Granny has carried the caught player cat to her hands; its count is already raised.
    void StartCutSceneWithPlayerCat();
    /// Granny has caught the rival; its count is raised right after this call.
    void StartCutSceneWithEnemyCat();
    /// A punishment animation has ended.
    void CutSceneEnded();

private:
    void FadeToBlack(void (CutSceneManager::*then)());
    void PlayerCatFaded();
    void EnemyCatFaded();
    /// The overlay clears while the animation shows and everything of the house is hidden.
    void RevealPunishment(engine::GameObject* animation);
    void EndStory(const char* event, const char* scene);
    void Restore();
    void SetDarkImageActive(bool on);
};
