#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/InterfaceEvent.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"

namespace engine {
class RectTransform;
}

/// The floating stick: where a finger presses on its area the stick jumps under the finger, the
/// knob follows the drag within `joystickRange`, and the two-axis output goes to
/// `joystickOutputEvent`; on release the stick returns to its rest place and reports (0, 0).
class UIVirtualJoystick : public engine::Behaviour,
                          public engine::PointerDownHandler,
                          public engine::DragHandler,
                          public engine::PointerUpHandler {
public:
    /// The finger's position is measured in it; its size sets the scale.
    engine::Ref<engine::RectTransform> containerRect;
    /// The knob; may be absent.
    engine::Ref<engine::RectTransform> handleRect;
    /// Canvas units the knob moves from the centre at full deflection.
    float joystickRange = 50.0f;
    float magnitudeMultiplier = 1.0f;
    bool invertXOutputValue = false;
    bool invertYOutputValue = false;
    /// Gets the output on every drag and (0, 0) on release.
    engine::Vector2Event joystickOutputEvent;

    void Start() override;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    void SetupHandle();
    engine::Vector2 ApplySizeDelta(engine::Vector2 position) const;
    static engine::Vector2 ClampValuesToMagnitude(engine::Vector2 position);
    engine::Vector2 ApplyInversionFilter(engine::Vector2 position) const;
    void OutputPointerEventValue(engine::Vector2 pointerPosition);
    void UpdateHandleRectPosition(engine::Vector2 newPosition);

    engine::Vector2 GetInitialJoystickPos() const { return initialJoystickPos; }

private:
    /// The stick's rest position: x and y of its rectangle's world position (screen pixels).
    engine::Vector2 initialJoystickPos;
};
