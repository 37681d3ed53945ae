#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

enum class CanvasRenderMode {
    /// Drawn over everything; one unit is one screen pixel, origin at the bottom-left.
    ScreenSpaceOverlay,
    /// Covers the screen on a plane planeDistance in front of worldCamera (an overlay without one).
    ScreenSpaceCamera,
    /// Placed and sized by its own transform.
    WorldSpace,
};

/// The root of a tree of interface elements. A canvas with no canvas above it is a root canvas: in
/// the screen-space modes it sizes and places its own rectangle to cover the screen (at scale 1).
/// Root canvases draw by sorting order (ties: the order they were enabled in), their elements in
/// hierarchy order, later ones on top. A canvas under another is part of that one's drawing.
class Canvas : public Behaviour {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    int sortingOrder = 0;

    /// The camera that turns screen points into this canvas's space: none for an overlay canvas
    /// (where screen pixels are world positions), nor for a camera canvas without a camera.
    Camera* GetWorldCamera() const;
    /// The canvas at the top of this one's tree (itself for a root canvas).
    Canvas* GetRootCanvas() const;
    bool IsRootCanvas() const;
    float GetScaleFactor() const { return 1.0f; }
    RectTransform* GetRectTransform() const;

    /// Where a root canvas in a screen-space mode puts its rectangle; false when it places none
    /// (world space, or not a root canvas).
    bool GetScreenLayout(Vector3& position, Quaternion& rotation, float& scale, Vector2& size) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnAttached() override;
};

} // namespace engine
