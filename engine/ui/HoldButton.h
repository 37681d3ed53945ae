#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/InterfaceEvent.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"

namespace engine {

/// An on-screen control held down: onPointerDown when a pointer goes down on it, onPointerUp when
/// that pointer lifts (wherever it lifts).
class HoldButton : public Behaviour, public PointerDownHandler, public PointerUpHandler {
public:
    bool interactable = true;
    ActionEvent onPointerDown;
    ActionEvent onPointerUp;

    /// A pointer holds it now.
    bool IsPressed() const { return pressCount > 0; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

private:
    int pressCount = 0;
};

} // namespace engine
