/*
 * A press moves the stick under the finger and is then handled as a drag. Each drag converts the
 * finger's position to the container's space and scales it by the container's size; from there the
 * clamped value drives the knob, while the unclamped one goes through inversion and multiplier to
 * the event. Start has to record the rest position before the first press moves the stick, since
 * release returns it there.
 */
#include "Scripts/player/UIVirtualJoystick.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;

namespace {

// A drag to the container's edge (half its size) gives 1.25 on that axis.
constexpr float kSizeDeltaScale = 2.5f;

} // namespace

void UIVirtualJoystick::Start() {
    SetupHandle();
}

void UIVirtualJoystick::SetupHandle() {
    if (handleRect)
        UpdateHandleRectPosition(Vector2::Zero());
    const Vector3 position = GetTransform().GetPosition();
    // Read from the current place, so calling this while the stick is held would make the pressed
    // spot its rest position.
    initialJoystickPos = Vector2(position.x, position.y);
}

void UIVirtualJoystick::OnPointerDown(PointerEventData& eventData) {
    GetTransform().SetPosition(Vector3(eventData.position.x, eventData.position.y, 0.0f));
    // Lets a press alone report an output and set the knob, before the finger has moved.
    OnDrag(eventData);
}

void UIVirtualJoystick::OnDrag(PointerEventData& eventData) {
    Vector2 position;
    if (const RectTransform* container = containerRect.Get()) {
        if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
                *container, eventData.position, eventData.GetPressEventCamera(), position)) {
            // A position that cannot be converted counts as the centre, giving zero output.
            position = Vector2::Zero();
        }
    }
    position = ApplySizeDelta(position);
    const Vector2 clampedPosition = ClampValuesToMagnitude(position);
    // Takes the unclamped position, so the output can exceed length 1 while the knob stops at its
    // range. In a container 200 wide, a point 100 right of the centre gives 1.25 to the event and
    // 50 units to the knob at the default settings. Inversion never affects the knob.
    const Vector2 outputPosition = ApplyInversionFilter(position);
    OutputPointerEventValue(outputPosition * magnitudeMultiplier);
    if (handleRect)
        UpdateHandleRectPosition(clampedPosition * joystickRange);
}

void UIVirtualJoystick::OnPointerUp(PointerEventData& /*eventData*/) {
    GetTransform().SetPosition(Vector3(initialJoystickPos.x, initialJoystickPos.y, 0.0f));
    // Tells listeners that the stick is at rest; otherwise the last drag would remain the latest
    // value they got.
    OutputPointerEventValue(Vector2::Zero());
    if (handleRect)
        UpdateHandleRectPosition(Vector2::Zero());
}

Vector2 UIVirtualJoystick::ApplySizeDelta(Vector2 position) const {
    const RectTransform* container = containerRect.Get();
    if (container == nullptr)
        return position;
    const Vector2 size = container->GetSizeDelta();
    // Each axis has its own scale, and both sizes must be non-zero. With a size of (200, 100), the
    // point (40, -20) becomes (0.5, -0.5).
    return Vector2(position.x / size.x * kSizeDeltaScale, position.y / size.y * kSizeDeltaScale);
}

Vector2 UIVirtualJoystick::ClampValuesToMagnitude(Vector2 position) {
    // Shortens without turning: (3, 4) becomes (0.6, 0.8), and anything of length 1 or less is
    // unchanged.
    return Vector2::ClampMagnitude(position, 1.0f);
}

Vector2 UIVirtualJoystick::ApplyInversionFilter(Vector2 position) const {
    if (invertXOutputValue)
        position.x = -position.x;
    if (invertYOutputValue)
        position.y = -position.y;
    return position;
}

void UIVirtualJoystick::OutputPointerEventValue(Vector2 pointerPosition) {
    joystickOutputEvent.Invoke(pointerPosition);
}

void UIVirtualJoystick::UpdateHandleRectPosition(Vector2 newPosition) {
    if (RectTransform* handle = handleRect.Get())
        handle->SetAnchoredPosition(newPosition);
}

CATGAME_REGISTER_TYPE(UIVirtualJoystick, engine::Behaviour) {
    type.Field("containerRect", &UIVirtualJoystick::containerRect);
    type.Field("handleRect", &UIVirtualJoystick::handleRect);
    type.Field("joystickRange", &UIVirtualJoystick::joystickRange);
    type.Field("magnitudeMultiplier", &UIVirtualJoystick::magnitudeMultiplier);
    type.Field("invertXOutputValue", &UIVirtualJoystick::invertXOutputValue);
    type.Field("invertYOutputValue", &UIVirtualJoystick::invertYOutputValue);
    type.Field("joystickOutputEvent", &UIVirtualJoystick::joystickOutputEvent);
}
