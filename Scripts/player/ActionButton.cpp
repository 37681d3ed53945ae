/*
 * Keeps a screen button over the action object nearest the view centre and hands that object to
 * the cat on a press. Each Update first lets the throttled rescan refresh foundedActionObject,
 * then moves the button over whatever is offered. Act reads the same reference, so a press uses
 * the last rescan's pick.
 */
#include "Scripts/player/ActionButton.h"

#include "Scripts/player/ActionObject.h"
#include "Scripts/player/CatPlayer.h"
#include "Scripts/player/ContextButton.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

void ActionButton::Start() {
    image = GetComponent<Image>();
    _rectTransform = GetComponent<RectTransform>();
}

void ActionButton::Update() {
    CheckForObject();
    if (ActionObject* offered = foundedActionObject.Get())
        PlaceTheButton(offered->GetTransform().GetPosition());
}

void ActionButton::Act() {
    ActionObject* offered = foundedActionObject.Get();
    CatPlayer* cat = CatPlayer::Instance.Get();
    if (offered == nullptr || cat == nullptr)
        return;
    cat->ActWithObject(offered);
}

void ActionButton::CheckForObject() {
    // Between rescans both the offer and the image's visibility stay as they are, so an image
    // hidden by PlaceTheButton waits for a later rescan to show again.
    if (!ContextButton::Rescan(lastCheckTime, maxDistance, maxAngle, foundedActionObject))
        return;
    if (Image* own = image.Get())
        own->SetEnabled(static_cast<bool>(foundedActionObject));
}

void ActionButton::PlaceTheButton(Vector3 position) {
    RectTransform* rect = _rectTransform.Get();
    if (rect == nullptr)
        return;
    // A refused placement hides only the image; the offer itself stays.
    if (!ContextButton::Place(*rect, position)) {
        if (Image* own = image.Get())
            own->SetEnabled(false);
    }
}

CATGAME_REGISTER_TYPE(ActionButton, engine::Behaviour) {
    type.Field("lastCheckTime", &ActionButton::lastCheckTime);
    type.Field("foundedActionObject", &ActionButton::foundedActionObject);
    type.Field("maxAngle", &ActionButton::maxAngle);
    type.Field("maxDistance", &ActionButton::maxDistance);
    type.Method("Act", &ActionButton::Act);
    type.Method("CheckForObject", &ActionButton::CheckForObject);
}
