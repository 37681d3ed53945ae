/*
 * Leads a new player through two goals with a coroutine: activate flowerPot, then get the cat into
 * the box. The routine advances tutorialStage and switches the texts, while Update reads the stage
 * each frame to keep the mark over the current goal. Completion is stored in the preferences, and
 * a later Start that finds the key skips the routine.
 */
#include "Scripts/flow/Tutorial.h"

#include <algorithm>

#include "Scripts/player/ActionObject.h"
#include "Scripts/player/Box.h"
#include "Scripts/player/CatPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get())
        o->SetActive(active);
}

} // namespace

void Tutorial::Awake() {
    Instance = this;
}

void Tutorial::Start() {
    // Only the presence of the key counts, not its value.
    if (!Prefs::HasKey(kTutorialComplete)) {
        StartTutorial();
        return;
    }
    SetActive(tutorialCollider, false);
    tutorialComplete = true;
}

void Tutorial::Update() {
    if (!tutorialActive)
        return;
    // Stage 2 matches neither branch, so the mark is no longer moved once both goals are met.
    if (tutorialStage == 0) {
        if (const ActionObject* pot = flowerPot.Get())
            PlaceTheMark(pot->GetTransform().GetPosition());
    } else if (tutorialStage == 1) {
        if (const Box* target = box.Get())
            PlaceTheMark(target->GetTransform().GetPosition());
    }
}

void Tutorial::PlaceTheMark(Vector3 worldPosition) {
    GameObject* mark = hintMark.Get();
    const Camera* camera = Camera::GetMain();
    RectTransform* rect = mark != nullptr ? mark->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr || camera == nullptr)
        return;
    // The screen point is written first and read back as an anchored position, because the limits
    // below are applied in anchored coordinates.
    rect->SetPosition(camera->WorldToScreenPoint(worldPosition));
    const auto width = static_cast<float>(Screen::GetWidth());
    const auto height = static_cast<float>(Screen::GetHeight());
    const Vector2 anchored = rect->GetAnchoredPosition();
    // On a 1000 by 500 screen, x is kept between 20 and 693 and y between 25 and 335.
    const float right = width - 0.307f * width;
    float x = std::clamp(anchored.x, 0.02f * width, right);
    const float y = std::clamp(anchored.y, 0.05f * height, height - 0.33f * height);
    // Behind the camera (or beside it) the screen point is mirrored: park the mark on the right.
    const Transform& view = camera->GetTransform();
    // The test uses the world position because the screen x and y alone cannot tell a point ahead
    // from one behind. Only x is replaced; y keeps its clamped value.
    if (Vector3::Angle(view.GetForward(), worldPosition - view.GetPosition()) >= 90.0f)
        x = right;
    rect->SetAnchoredPosition(Vector2(x, y));
}

void Tutorial::StartTutorial() {
    StartRoutine(TutorialRoutine());
}

Routine Tutorial::TutorialRoutine() {
    tutorialActive = true;
    SetActive(hintText1, true);
    SetActive(hintMark, true);
    co_await WaitUntil([this] {
        const ActionObject* pot = flowerPot.Get();
        return pot != nullptr && pot->activated;
    });
    SetActive(hintText1, false);
    SetActive(hintText2, true);
    // From here Update places the mark over the box instead of the pot.
    tutorialStage = 1;
    // This polls the cat's present state, so a cat already in the box when the wait begins passes
    // it.
    co_await WaitUntil([] {
        const CatPlayer* cat = CatPlayer::Instance.Get();
        return cat != nullptr && cat->GetInBox();
    });
    tutorialStage = 2;
    SetActive(hintText2, false);
    SetActive(hintMark, false);
    // Saved only after both goals, so a player who quits halfway starts again from the first hint
    // next time.
    Prefs::SetInt(kTutorialComplete, 1);
    Prefs::Save();
    tutorialComplete = true;
    SetActive(tutorialCollider, false);
    co_await WaitForNextFrame();
}

CATGAME_REGISTER_TYPE(Tutorial, engine::Behaviour) {
    type.Field("hintText1", &Tutorial::hintText1);
    type.Field("hintText2", &Tutorial::hintText2);
    type.Field("hintMark", &Tutorial::hintMark);
    type.Field("flowerPot", &Tutorial::flowerPot);
    type.Field("box", &Tutorial::box);
    type.Field("tutorialCollider", &Tutorial::tutorialCollider);
    type.Field("tutorialActive", &Tutorial::tutorialActive);
    type.Field("tutorialStage", &Tutorial::tutorialStage);
    type.Field("tutorialComplete", &Tutorial::tutorialComplete);
}
