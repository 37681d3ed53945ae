#pragma once

#include <array>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// The transform of an interface element: a rectangle placed inside its parent's rectangle by
/// anchors (fractions of the parent's rectangle), a pivot (a fraction of its own rectangle), an
/// anchored position (the pivot's offset from the anchors' reference point) and a size delta
/// (the size beyond the anchors' span). It is the object's Transform, so the local and world
/// positions are always the anchored position seen from the parent and the world.
///
/// On a screen-space overlay canvas one unit is one pixel and the canvas covers the screen with its
/// pivot at the centre, so an element's world position is its screen position in pixels.
/// Writes through Transform (SetPosition, SetLocalPosition) are noticed at the next read here.
class RectTransform : public Transform {
public:
    Vector2 GetAnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vector2 value);
    Vector2 GetAnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vector2 value);
    Vector2 GetPivot() const { return pivot; }
    void SetPivot(Vector2 value);
    Vector2 GetSizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vector2 value);
    Vector2 GetAnchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    /// The anchored position with the local z.
    Vector3 GetAnchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 value);

    /// Own rectangle in its local space: the pivot is the origin.
    Rect GetRect() const;
    /// Bottom-left, top-left, top-right, bottom-right, in world space.
    std::array<Vector3, 4> GetWorldCorners() const;
    /// The parent when it is an interface element, else nullptr.
    RectTransform* GetParentRect() const;

    /// Brings the transform up to date with the anchored position and the parent's rectangle (the
    /// interface does this for every element once a frame; reads here do it for themselves).
    void UpdateLayout() const;

protected:
    void OnAttached() override;

private:
    Vector2 AnchorReference(const Rect& parentRect) const;
    Rect ParentRect() const;
    /// UpdateLayout, returning the parent's rectangle it placed this one in.
    Rect LayOut() const;
    void WriteLocal(const Rect& parentRect);
    void DriveAsCanvasRoot();
    void RelayoutChildren();
    /// Changes an anchor or the pivot, keeping the anchored position.
    void SetPlacement(Vector2 RectTransform::*member, Vector2 value);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 anchoredPosition;

    // What the transform held after this element last placed it, to notice outside writes.
    bool laidOut = false;
    bool anchoredGiven = false;
    Vector3 lastLocal;
    Rect lastParentRect;
    const Transform* lastParent = nullptr;
};

} // namespace engine
