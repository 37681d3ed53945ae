#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Graphic;
class GraphicRaycaster;

/// One interface element found under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<GraphicRaycaster> module;
    /// From the event camera along its ray; 0 on an overlay canvas.
    float distance = 0.0f;
    /// Draw order within its root canvas: larger is drawn later, on top.
    int depth = 0;
    /// The root canvas's sorting order.
    int sortingOrder = 0;
    Vector2 screenPosition;
    Vector3 worldPosition;

    bool IsValid() const { return static_cast<bool>(gameObject); }
};

} // namespace engine
