/*
 * Counts the pointers holding a control and raises an event for each accepted press and its
 * release.
 */
#include "engine/ui/HoldButton.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

CATGAME_REGISTER_TYPE(HoldButton, Behaviour) {
    type.Field("interactable", &HoldButton::interactable);
    type.Field("onPointerDown", &HoldButton::onPointerDown);
    type.Field("onPointerUp", &HoldButton::onPointerUp);
}

void HoldButton::OnPointerDown(PointerEventData& /*eventData*/) {
    if (!interactable) {
        return;
    }
    // Counted first, so that listeners find IsPressed() true.
    ++pressCount;
    onPointerDown.Invoke();
}

// interactable is not tested here, so a control switched off while held still sends its release.
void HoldButton::OnPointerUp(PointerEventData& /*eventData*/) {
    if (pressCount == 0) {
        return; // pressed while not interactable
    }
    --pressCount;
    onPointerUp.Invoke();
}

} // namespace engine
