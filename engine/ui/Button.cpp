/*
 * Sends clicks and direct Press calls through one check, so neither fires onClick while the button
 * is not interactable, inactive or disabled.
 */
#include "engine/ui/Button.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

CATGAME_REGISTER_TYPE(Button, Behaviour) {
    type.Field("interactable", &Button::interactable);
    type.Field("onClick", &Button::onClick);
    type.Method("Press", &Button::Press);
}

void Button::Press() {
    if (interactable && IsActiveAndEnabled()) {
        onClick.Invoke();
    }
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    Press();
}

} // namespace engine
