#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

/// Something an interface element draws (an image, a text). Drawn and hit only while it is enabled,
/// its object is active and its canvas is enabled; hit only while it is a hit target.
class Graphic : public Behaviour {
public:
    Color color = Color::White();
    /// Pointers and ray casts find it.
    bool raycastTarget = true;

    RectTransform* GetRectTransform() const;
    /// The nearest canvas on its object or above; nullptr when there is none.
    Canvas* GetCanvas() const;
    /// Enabled, active, under an enabled canvas (and every canvas above it).
    bool IsDrawn() const;
    /// Whether the screen point lies on its rectangle, seen through `eventCamera` (none: overlay).
    bool ContainsScreenPoint(Vector2 screenPoint, const Camera* eventCamera) const;

protected:
    void OnAttached() override;
};

} // namespace engine
