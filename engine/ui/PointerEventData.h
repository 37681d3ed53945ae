#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Camera;
class EventSystem;
class GameObject;

/// One pointer (a finger, or the mouse) as the interface sees it, handed to pointer handlers.
/// Also made by game code to ray-cast a screen point into a canvas.
class PointerEventData {
public:
    explicit PointerEventData(EventSystem* eventSystem = nullptr);

    /// The finger id of the touch.
    int pointerId = 0;
    /// Pixels from the bottom-left.
    Vector2 position;
    /// Movement since the previous frame.
    Vector2 delta;
    Vector2 pressPosition;
    /// The camera of the canvas that was pressed (none for an overlay canvas).
    Ref<Camera> pressEventCamera;
    /// The element that took the press (its pointer-down or click handler) and the one under it.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    /// The element that takes this pointer's drags.
    Ref<GameObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool eligibleForClick = false;
    bool dragging = false;

    EventSystem* GetEventSystem() const { return eventSystem.Get(); }
    Camera* GetPressEventCamera() const { return pressEventCamera.Get(); }
    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }

private:
    Ref<EventSystem> eventSystem;
};

} // namespace engine
