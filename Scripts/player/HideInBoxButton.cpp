/*
 * Each frame a timed scan looks for a box near the main camera and switches the button's image,
 * which is then moved to the box's point on the screen. Scan, hide press and get-out press all
 * share foundedBox, so scanning pauses while the cat is inside and the reference stays on the
 * occupied box. Hiding brings the player to the box and switches cameras; leaving must first pass
 * the review gate.
 */
#include "Scripts/player/HideInBoxButton.h"

#include "Scripts/player/Box.h"
#include "Scripts/player/CameraManager.h"
#include "Scripts/player/CatPlayer.h"
#include "Scripts/player/FirstPersonController.h"
#include "Scripts/services/ReviewRequestManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get())
        o->SetActive(active);
}

// The value stays in the brain as its default, so each camera switch that needs another duration
// has to set it first. Without a manager or brain nothing happens.
void SetBlendTime(float seconds) {
    if (CameraManager* manager = CameraManager::Instance.Get())
        if (CameraBrain* brain = manager->cameraBrain.Get())
            brain->SetDefaultBlendTime(seconds);
}

} // namespace

void HideInBoxButton::Start() {
    image = GetComponent<Image>();
}

void HideInBoxButton::Update() {
    // The scan runs first so that a box found in this frame is also the one the button is placed
    // over.
    CheckForBox();
    PlaceTheButton();
}

void HideInBoxButton::CheckForBox() {
    const float now = Time::GetTime();
    // Between scans the image and foundedBox keep their state: after a scan at 10.0 a frame at
    // 10.2 returns here, one at 10.35 scans.
    if (!(now - lastCheckTime > kScanInterval))
        return;
    Image* button = image.Get();
    const CatPlayer* cat = CatPlayer::Instance.Get();
    if (cat != nullptr && cat->GetInBox()) {
        // The clock is not moved on: the first frame out of the box scans at once.
        if (button != nullptr)
            button->SetEnabled(false);
        return;
    }
    lastCheckTime = now;
    const Camera* camera = Camera::GetMain();
    if (camera != nullptr) {
        const Vector3 eye = camera->GetTransform().GetPosition();
        // The first box within reach in search order wins, even if a later one is nearer; a
        // distance of exactly 2.0 still counts.
        for (Box* box : FindObjectsOfType<Box>()) {
            if (Vector3::Distance(box->GetTransform().GetPosition(), eye) <= kReach) {
                foundedBox = box;
                if (button != nullptr)
                    button->SetEnabled(true);
                return;
            }
        }
    }
    // Only the image is switched off. foundedBox keeps its last box, and PlaceTheButton goes on
    // moving the hidden button with it.
    if (button != nullptr)
        button->SetEnabled(false);
}

void HideInBoxButton::PlaceTheButton() {
    const Box* box = foundedBox.Get();
    const Camera* camera = Camera::GetMain();
    if (box == nullptr || camera == nullptr)
        return;
    // Done every frame, not just on scans, so the button stays over the box while the camera
    // turns.
    GetTransform().SetPosition(camera->WorldToScreenPoint(box->GetTransform().GetPosition()));
}

void HideInBoxButton::HideInBox() {
    Box* box = foundedBox.Get();
    FirstPersonController* player = FirstPersonController::Instance.Get();
    if (box == nullptr || player == nullptr)
        return;
    Transform& playerTransform = player->GetTransform();
    const Vector3 boxPosition = box->GetTransform().GetPosition();
    // Only x and z come from the box; the player's height is kept. A player at (1, 0.5, 2) and a
    // box at (4, 0, 6) give (4, 0.5, 6).
    playerTransform.SetPosition(Vector3(boxPosition.x, playerTransform.GetPosition().y, boxPosition.z));
    box->HideInBox(true);
    SetActive(getOutOfBoxButton, true);
    AudioSource::PlayClipAtPoint(boxIn, boxPosition);
    SetBlendTime(0.5f);
    if (CameraManager* manager = CameraManager::Instance.Get())
        manager->SetCamera(box->boxNumber);
    // Each stay starts with no runs, so a flow that ended during an earlier stay cannot open the
    // gate for this one.
    reviewRuns.clear();
}

// Asking has a side effect: when no review is recorded and no run of this stay has ended, it
// launches a flow and refuses. So the first press typically starts a run and keeps the cat inside,
// and a later press leaves once that run has ended or the review is recorded. A press before that
// launches one more run.
bool HideInBoxButton::ReviewLetsOut() {
    ReviewRequestManager* review = ReviewRequestManager::Instance();
    // No manager, no store to ask: never keep the cat in its box.
    if (review == nullptr)
        return true;
    if (review->HasShownReviewRequest("android") || review->HasShownReviewRequest("iphone"))
        return true;
    // A flow of this stay that ended without recording the review (no store, no connection)
    // must not keep the cat in the box for ever: the next press leaves.
    for (int run : reviewRuns) {
        if (review->HasRunEnded(run))
            return true;
    }
    reviewRuns.push_back(review->ShowReviewRequest());
    return false;
}

void HideInBoxButton::GetOutOfBox() {
    Box* box = foundedBox.Get();
    // The box is tested first, so a press without a box never launches a review flow.
    if (box == nullptr || !ReviewLetsOut())
        return;
    reviewRuns.clear();
    box->HideInBox(false);
    SetActive(getOutOfBoxButton, false);
    AudioSource::PlayClipAtPoint(boxOut, box->GetTransform().GetPosition());
    SetBlendTime(0.0f);
    CameraManager* manager = CameraManager::Instance.Get();
    // The cat is already out and the button already hidden here; a missing manager only skips the
    // camera switch and the turn.
    if (manager == nullptr)
        return;
    manager->SetCamera("PlayerFollowCamera", 0.0f);
    FirstPersonController* player = FirstPersonController::Instance.Get();
    const Transform* camera1 = manager->GetCameraTransform(1);
    if (player == nullptr || camera1 == nullptr)
        return;
    Transform& playerTransform = player->GetTransform();
    playerTransform.LookAt(camera1->GetForward());
    // Keeps the yaw alone, so the player stands upright without pitch or roll.
    playerTransform.SetEulerAngles(Vector3(0.0f, playerTransform.GetEulerAngles().y, 0.0f));
}

// image and reviewRuns are not registered, since Start looks up the first and the presses fill the
// second.
CATGAME_REGISTER_TYPE(HideInBoxButton, engine::Behaviour) {
    type.Field("getOutOfBoxButton", &HideInBoxButton::getOutOfBoxButton);
    type.Field("boxIn", &HideInBoxButton::boxIn);
    type.Field("boxOut", &HideInBoxButton::boxOut);
    type.Field("lastCheckTime", &HideInBoxButton::lastCheckTime);
    type.Field("foundedBox", &HideInBoxButton::foundedBox);
    type.Method("HideInBox", &HideInBoxButton::HideInBox);
    type.Method("GetOutOfBox", &HideInBoxButton::GetOutOfBox);
}
