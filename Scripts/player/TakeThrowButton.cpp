/*
 * While the cat carries something, the throw button shows and scanning pauses; otherwise
 * ContextButton searches for a carriable and the take button is placed over it. The result in
 * foundedCarryableObject drives both the display and the take press. The take button has two
 * switches: its object is active while something is offered, and its image is disabled when
 * placing fails.
 */
#include "Scripts/player/TakeThrowButton.h"

#include "Scripts/player/Carriable.h"
#include "Scripts/player/CatPlayer.h"
#include "Scripts/player/ContextButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

void SetObjectActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get())
        o->SetActive(active);
}

} // namespace

void TakeThrowButton::Start() {
    _rectTransform = GetComponent<RectTransform>();
    if (GameObject* take = takeBtn.Get())
        takeBtnImage = take->GetComponent<Image>();
}

void TakeThrowButton::Update() {
    const CatPlayer* cat = CatPlayer::Instance.Get();
    if (cat != nullptr && cat->carryingObject) {
        SetObjectActive(throwBtn, true);
        SetObjectActive(takeBtn, false);
        return;
    }
    // Scanning before the offer is read lets a new find show in the same frame.
    CheckForObject();
    SetObjectActive(throwBtn, false);
    if (Carryable* offered = foundedCarryableObject.Get()) {
        SetObjectActive(takeBtn, true);
        PlaceTheButton(offered->GetTransform().GetPosition(), takeBtnImage.Get());
    } else {
        SetObjectActive(takeBtn, false);
    }
}

void TakeThrowButton::TakeItem() {
    Carryable* offered = foundedCarryableObject.Get();
    CatPlayer* cat = CatPlayer::Instance.Get();
    if (offered == nullptr || cat == nullptr)
        return;
    // The offer is not cleared here; Update swaps the buttons once the cat's carryingObject is
    // set.
    cat->TakeItem(offered);
}

void TakeThrowButton::ThrowItem() {
    if (CatPlayer* cat = CatPlayer::Instance.Get())
        cat->StartThrowing();
}

void TakeThrowButton::CheckForObject() {
    // When no rescan took place, the image keeps whatever state the last placement left it in.
    if (!ContextButton::Rescan(lastCheckTime, maxDistance, maxAngle, foundedCarryableObject))
        return;
    // This is the counterpart of PlaceTheButton, which only ever disables the image. Without it, a
    // button hidden once by a failed placement would stay hidden.
    if (foundedCarryableObject) {
        if (Image* image = takeBtnImage.Get())
            image->SetEnabled(true);
    }
}

void TakeThrowButton::PlaceTheButton(Vector3 position, Image* imageToHide) {
    RectTransform* rect = _rectTransform.Get();
    if (rect == nullptr)
        return;
    // Place runs even when there is no image to hide, because it is the left operand and also does
    // the moving.
    if (!ContextButton::Place(*rect, position) && imageToHide != nullptr)
        imageToHide->SetEnabled(false);
}

CATGAME_REGISTER_TYPE(TakeThrowButton, engine::Behaviour) {
    type.Field("takeBtn", &TakeThrowButton::takeBtn);
    type.Field("throwBtn", &TakeThrowButton::throwBtn);
    type.Field("lastCheckTime", &TakeThrowButton::lastCheckTime);
    type.Field("maxDistance", &TakeThrowButton::maxDistance);
    type.Field("maxAngle", &TakeThrowButton::maxAngle);
    type.Field("foundedCarryableObject", &TakeThrowButton::foundedCarryableObject);
    type.Method("TakeItem", &TakeThrowButton::TakeItem);
    type.Method("ThrowItem", &TakeThrowButton::ThrowItem);
    type.Method("CheckForObject", &TakeThrowButton::CheckForObject);
}
