#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/InterfaceEvent.h"
#include "engine/ui/PointerClickHandler.h"

namespace engine {

/// Fires onClick when a pointer that went down on it lifts over it again. Hit through the graphics
/// of its object and children, so a button whose graphics are all disabled cannot be pressed.
class Button : public Behaviour, public PointerClickHandler {
public:
    bool interactable = true;
    ActionEvent onClick;

    /// Fires onClick now, as a click does (when interactable, active and enabled).
    void Press();
    void OnPointerClick(PointerEventData& eventData) override;
};

} // namespace engine
