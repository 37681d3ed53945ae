#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Camera;
class Canvas;
class PointerEventData;

/// Finds the graphics of its object's canvas under a pointer: active, enabled hit targets whose
/// rectangle holds the point, top-first (the last drawn first).
class GraphicRaycaster : public Behaviour {
public:
    /// On camera canvases, graphics facing away from the camera are not hit.
    bool ignoreReversedGraphics = true;

    Canvas* GetCanvas() const;
    /// The canvas's world camera; none for an overlay canvas.
    Camera* GetEventCamera() const;
    /// Appends what lies under eventData.position.
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
