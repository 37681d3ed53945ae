/*
 * Runs the aftermath of a catch as a chain of callbacks. FadeToBlack darkens the screen, and its
 * completion enters PlayerCatFaded or EnemyCatFaded, which reveal a punishment animation or, for
 * the rival at its limit, end the story. The animation's end comes back through CutSceneEnded,
 * which waits for the interstitial's callback before Restore. The catch limit is read from
 * BadsCount, at a different moment for each cat. The callbacks hold a Ref and look the manager up
 * again, so one that arrives after the manager is gone does nothing.
 */
#include "Scripts/flow/CutSceneManager.h"

#include <cstdint>

#include "Scripts/granny/CatOpponent.h"
#include "Scripts/granny/Granny.h"
#include "Scripts/objects/Radio.h"
#include "Scripts/player/CatPlayer.h"
#include "Scripts/services/AdManager.h"
#include "Scripts/flow/BadsCount.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/CharacterController.h"
#include "engine/services/AnalyticsServiceA.h"
#include "engine/services/AnalyticsServiceB.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

using namespace engine;

CATGAME_REGISTER_TYPE(CutSceneManager, engine::Behaviour) {
    type.Field("cat", &CutSceneManager::cat);
    type.Field("catOpponent", &CutSceneManager::catOpponent);
    type.Field("granny", &CutSceneManager::granny);
    type.Field("cutSceneAnimationPlayerCat", &CutSceneManager::cutSceneAnimationPlayerCat);
    type.Field("cutSceneAnimationEnemyCat", &CutSceneManager::cutSceneAnimationEnemyCat);
    type.Field("canvasSleepEyes", &CutSceneManager::canvasSleepEyes);
    type.Field("canvas", &CutSceneManager::canvas);
    type.Field("darkImage", &CutSceneManager::darkImage);
    type.Method("CutSceneEnded", &CutSceneManager::CutSceneEnded);
}

namespace {

constexpr float kFadeInTime = 2.0f;
constexpr float kFadeOutTime = 1.0f;

void SetActive(const Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.Get())
        o->SetActive(on);
}

void LowDownRadio() {
    if (Radio* radio = Radio::Instance.Get())
        radio->LowDownRadio();
}

/// Whether the cat's count is still below the catch limit (always, in a scene without a counter).
bool BelowLimit(bool gingerCat) {
    const BadsCount* counter = BadsCount::Instance.Get();
    if (counter == nullptr)
        return true;
    const std::int32_t count = gingerCat ? counter->badCountGingerCat : counter->badCountBlackCat;
    // Strictly below: with a limit of 3, counts 0 to 2 pass and 3 does not.
    return counter->maxBadCount > static_cast<float>(count);
}

} // namespace

void CutSceneManager::Awake() {
    Instance = this;
}

void CutSceneManager::StartCutSceneWithPlayerCat() {
    // The player's count is already raised at this point, so with a limit of 3 the third catch
    // ends the story at once, without a fade.
    if (!BelowLimit(true)) {
        EndStory("StorySceneCompleteBlackCatWin", kBlackCatWinScene);
        return;
    }
    FadeToBlack(&CutSceneManager::PlayerCatFaded);
}

void CutSceneManager::StartCutSceneWithEnemyCat() {
    // The rival's count is raised after this call: its limit is tested once the screen is black.
    FadeToBlack(&CutSceneManager::EnemyCatFaded);
}

void CutSceneManager::FadeToBlack(void (CutSceneManager::*then)()) {
    LowDownRadio();
    // The overlay is inactive between cut scenes, so it has to be switched on before its colour is
    // animated.
    SetDarkImageActive(true);
    Image* dark = darkImage.Get();
    if (dark == nullptr)
        return;
    // Only the alpha is changed, so the tween keeps the image's own red, green and blue.
    Color black = dark->color;
    black.a = 1.0f;
    Ref<CutSceneManager> self(this);
    Tweens::ColorTo(*dark, black, kFadeInTime).OnComplete([self, then] {
        if (CutSceneManager* manager = self.Get())
            (manager->*then)();
    });
}

void CutSceneManager::PlayerCatFaded() {
    RevealPunishment(cutSceneAnimationPlayerCat.Get());
}

void CutSceneManager::EnemyCatFaded() {
    // By now the caller has raised the rival's count: with a limit of 3, the third catch reads 3
    // here and ends the story on the black screen.
    if (BelowLimit(false)) {
        RevealPunishment(cutSceneAnimationEnemyCat.Get());
    } else {
        EndStory("StorySceneCompleteGingerCatWin", kGingerCatWinScene);
    }
}

void CutSceneManager::RevealPunishment(GameObject* animation) {
    // The tween is only started here and nothing waits for it, so the objects below are swapped
    // while the overlay is still dark.
    if (Image* dark = darkImage.Get()) {
        Color clear = dark->color;
        clear.a = 0.0f;
        Tweens::ColorTo(*dark, clear, kFadeOutTime);
    }
    if (animation != nullptr)
        animation->SetActive(true);
    SetActive(granny, false);
    SetActive(cat, false);
    SetActive(catOpponent, false);
    SetActive(canvasSleepEyes, false);
    SetActive(canvas, false);
}

void CutSceneManager::EndStory(const char* event, const char* scene) {
    AnalyticsServiceA::CustomEvent(event);
    AnalyticsServiceB::Event(event);
    AnalyticsServiceB::FlushEvents();
    SetDarkImageActive(false);
    SceneManager::LoadScene(scene);
}

void CutSceneManager::CutSceneEnded() {
    Ref<CutSceneManager> self(this);
    // Restore runs from the ad's callback, so the house stays hidden until that call arrives.
    AdManager::Interstitial([self] {
        if (CutSceneManager* manager = self.Get())
            manager->Restore();
    });
}

void CutSceneManager::Restore() {
    SetDarkImageActive(false);
    SetActive(catOpponent, true);
    SetActive(cat, true);
    // Both animations are switched off whichever one played, so one path serves either cat. Being
    // off again is also what lets an animation replay from its start at the next catch.
    SetActive(cutSceneAnimationPlayerCat, false);
    SetActive(cutSceneAnimationEnemyCat, false);
    SetActive(granny, true);
    SetActive(canvasSleepEyes, true);
    SetActive(canvas, true);
    // Granny and both cats are active again before their scripts are called from here on.
    if (Granny* grandmother = Granny::Instance.Get())
        grandmother->MakeGrannyNormal();
    if (CatPlayer* player = CatPlayer::Instance.Get()) {
        if (auto* controller = player->GetComponent<CharacterController>())
            controller->SetEnabled(true);
        Transform& transform = player->GetTransform();
        // Only the heading is kept and any pitch or roll is zeroed: (20, 135, 5) becomes (0, 135,
        // 0).
        transform.SetEulerAngles(Vector3(0.0f, transform.GetEulerAngles().y, 0.0f));
    }
    if (CatOpponent* rival = CatOpponent::Instance.Get())
        rival->SuspendStop();
}

void CutSceneManager::SetDarkImageActive(bool on) {
    if (Image* dark = darkImage.Get())
        dark->GetGameObject().SetActive(on);
}
