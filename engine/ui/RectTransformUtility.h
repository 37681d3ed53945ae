#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

/// Conversions between screen points and interface rectangles. `camera` is the canvas's world
/// camera; none (nullptr) for an overlay canvas, where a screen point is a world position.
class RectTransformUtility {
public:
    /// The point of the rectangle's plane under the screen point, in the rectangle's local space
    /// (relative to its pivot). False when the plane cannot be reached: seen edge-on, or (with a
    /// camera) behind the camera.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    /// The same point in world space.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    /// Edges included.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                             const Camera* camera);
    /// The camera's screen point of a world point; (x, y) of the point itself without a camera.
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
};

} // namespace engine
