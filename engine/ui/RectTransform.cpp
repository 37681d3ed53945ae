/*
 * Places an element by turning its anchors, pivot and anchored position into the local position of
 * its Transform. Layout is lazy: the getters that depend on it call LayOut, which works up through
 * the parents first, then compares the transform with what was last written to tell an outside
 * move from a changed parent. Setters bring the layout up to date before they change a value, so a
 * pending outside move is not lost. A root canvas takes its size and pose from the screen instead.
 */
#include "engine/ui/RectTransform.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

/// A data field that goes through a setter, so the transform follows what the scene gives.
template <class V>
void SetterField(TypeBuilder<RectTransform>& type, const char* name, void (RectTransform::*setter)(V),
                 V (RectTransform::*getter)() const) {
    FieldInfo field;
    field.name = name;
    field.type = typeid(V);
    field.owner = &type.Info();
    // A value that cannot be read returns before the setter runs, so the transform stays as it
    // was.
    field.read = [setter](void* self, const Value& v, ReadContext& ctx) {
        V value{};
        if (!ReadValue(v, value, ctx)) {
            return false;
        }
        (static_cast<RectTransform*>(self)->*setter)(value);
        return true;
    };
    field.write = [getter](const void* self) -> std::optional<Value> {
        return WriteValue((static_cast<const RectTransform*>(self)->*getter)());
    };
    type.Info().AddField(std::move(field));
}

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

} // namespace

CATGAME_REGISTER_TYPE(RectTransform, Transform) {
    SetterField<Vector2>(type, "anchorMin", &RectTransform::SetAnchorMin, &RectTransform::GetAnchorMin);
    SetterField<Vector2>(type, "anchorMax", &RectTransform::SetAnchorMax, &RectTransform::GetAnchorMax);
    SetterField<Vector2>(type, "pivot", &RectTransform::SetPivot, &RectTransform::GetPivot);
    SetterField<Vector2>(type, "sizeDelta", &RectTransform::SetSizeDelta, &RectTransform::GetSizeDelta);
    SetterField<Vector2>(type, "anchoredPosition", &RectTransform::SetAnchoredPosition,
                         &RectTransform::GetAnchoredPosition);
}

void RectTransform::OnAttached() {
    // The next layout then takes the first-time branch again, which either keeps the transform's
    // place or applies an anchored position that was given.
    laidOut = false;
}

RectTransform* RectTransform::GetParentRect() const {
    Transform* up = GetParent();
    return up != nullptr ? ComponentCast<RectTransform>(up) : nullptr;
}

Rect RectTransform::ParentRect() const {
    const RectTransform* parentRect = GetParentRect();
    return parentRect != nullptr ? parentRect->GetRect() : Rect();
}

// The point the anchored position is measured from, found by applying the pivot to the span
// between the anchors. In a parent from (-400, -300) sized 800 by 600, anchors (0, 0) and (1, 0)
// with pivot (0.5, 0) give low (-400, -300), high (400, -300) and the reference (0, -300).
Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    const Vector2 origin = parentRect.Min();
    const Vector2 size = parentRect.Size();
    const Vector2 low = origin + Mul(anchorMin, size);
    const Vector2 high = origin + Mul(anchorMax, size);
    return low + Mul(high - low, pivot);
}

void RectTransform::WriteLocal(const Rect& parentRect) {
    const Vector2 reference = AnchorReference(parentRect);
    const Vector3 local = GetLocalPosition();
    // The local z is carried over, since anchors place an element only in x and y.
    const Vector3 wanted{reference.x + anchoredPosition.x, reference.y + anchoredPosition.y, local.z};
    if (!(wanted == local)) {
        SetLocalPosition(wanted);
    }
    // Read back rather than copied from the wanted value, so the next comparison is with what the
    // transform really holds.
    lastLocal = GetLocalPosition();
    lastParentRect = parentRect;
    lastParent = GetParent();
}

void RectTransform::DriveAsCanvasRoot() {
    const Canvas* canvas = GetComponent<Canvas>();
    Vector3 position;
    Quaternion rotation;
    float scale = 1.0f;
    Vector2 size;
    // Without a canvas, or when the canvas gives no screen layout, the element keeps its own
    // values.
    if (canvas == nullptr || !canvas->GetScreenLayout(position, rotation, scale, size)) {
        return;
    }
    // With both anchors at the same point the span is zero, so the size delta alone is the
    // canvas's size.
    anchorMin = Vector2::Zero();
    anchorMax = Vector2::Zero();
    pivot = {0.5f, 0.5f};
    sizeDelta = size;
    if (!(GetLocalScale() == Vector3(scale, scale, scale))) {
        SetLocalScale({scale, scale, scale});
    }
    if (!(GetRotation() == rotation)) {
        SetRotation(rotation);
    }
    if (!(GetPosition() == position)) {
        SetPosition(position);
    }
}

void RectTransform::UpdateLayout() const {
    LayOut();
}

Rect RectTransform::LayOut() const {
    // Getters are const but must refresh the placement before they answer, hence the cast.
    auto* self = const_cast<RectTransform*>(this);
    const RectTransform* parentRect = GetParentRect();
    if (parentRect == nullptr) {
        // Done before the local position is read below, so that once the element is laid out, a
        // canvas that was moved here is picked up like any other outside move.
        self->DriveAsCanvasRoot();
    }
    const Rect around = parentRect != nullptr ? parentRect->GetRect() : Rect();
    const Vector3 local = GetLocalPosition();
    if (!laidOut) {
        self->laidOut = true;
        // A given anchored position wins over the transform's current place and is written to it
        // instead.
        if (!anchoredGiven) {
            // A transform that was placed before it became a rectangle keeps its place.
            const Vector2 reference = AnchorReference(around);
            self->anchoredPosition = {local.x - reference.x, local.y - reference.y};
        }
        self->WriteLocal(around);
    } else if (!(local == lastLocal)) {
        // Moved through Transform: the anchored position follows the transform.
        const Vector2 reference = AnchorReference(around);
        // The inverse of WriteLocal: with the reference at (0, -300), a transform moved to (50,
        // -200) gets the anchored position (50, 100). This case is tested before a changed parent,
        // so when both happened the moved position stays and is measured in the new rectangle.
        self->anchoredPosition = {local.x - reference.x, local.y - reference.y};
        self->lastLocal = local;
        self->lastParentRect = around;
        self->lastParent = GetParent();
    } else if (!(around == lastParentRect) || lastParent != GetParent()) {
        // The parent's rectangle changed (a resized screen, a new parent): keep the anchored position.
        self->WriteLocal(around);
    }
    return around;
}

void RectTransform::SetPlacement(Vector2 RectTransform::*member, Vector2 value) {
    // Takes in any outside move under the old anchors and pivot; after the change the same
    // position would give a different anchored position.
    UpdateLayout();
    this->*member = value;
    WriteLocal(ParentRect());
    RelayoutChildren();
}

void RectTransform::SetAnchorMin(Vector2 value) {
    SetPlacement(&RectTransform::anchorMin, value);
}

void RectTransform::SetAnchorMax(Vector2 value) {
    SetPlacement(&RectTransform::anchorMax, value);
}

void RectTransform::SetPivot(Vector2 value) {
    SetPlacement(&RectTransform::pivot, value);
}

void RectTransform::SetSizeDelta(Vector2 value) {
    UpdateLayout();
    sizeDelta = value;
    // The reference point does not depend on the element's own size, so only the children need
    // placing again.
    RelayoutChildren();
}

void RectTransform::RelayoutChildren() {
    // Children follow at once, so their transforms are right for plain Transform reads too.
    for (int i = 0; i < GetChildCount(); ++i) {
        // The descent stops at a child with a plain Transform; rectangles below it have no parent
        // rectangle to follow.
        if (auto* child = ComponentCast<RectTransform>(GetChild(i))) {
            child->UpdateLayout();
            child->RelayoutChildren();
        }
    }
}

Vector2 RectTransform::GetAnchoredPosition() const {
    UpdateLayout();
    return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    UpdateLayout();
    anchoredGiven = true;
    anchoredPosition = value;
    // Children need no new layout: their local positions depend on this element's rectangle, which
    // moving it leaves unchanged.
    WriteLocal(ParentRect());
}

Vector3 RectTransform::GetAnchoredPosition3D() const {
    UpdateLayout();
    return {anchoredPosition.x, anchoredPosition.y, GetLocalPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 value) {
    SetAnchoredPosition({value.x, value.y});
    const Vector3 local = GetLocalPosition();
    if (local.z != value.z) {
        SetLocalPosition({local.x, local.y, value.z});
        // Otherwise the new z would look like an outside move at the next layout.
        lastLocal = GetLocalPosition();
    }
}

Rect RectTransform::GetRect() const {
    // The parent's rectangle once: asking it again here would double the work at every level up.
    const Rect around = LayOut();
    // Anchors 0 and 1 in a parent 800 wide, with a size delta of -20, give a width of 780; a pivot
    // of 0.5 then puts the left edge at -390.
    const Vector2 size = Mul(anchorMax - anchorMin, around.Size()) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    // Also brings the transform up to date, which the conversions to world space below rely on.
    const Rect r = GetRect();
    return {TransformPoint({r.XMin(), r.YMin(), 0.0f}), TransformPoint({r.XMin(), r.YMax(), 0.0f}),
            TransformPoint({r.XMax(), r.YMax(), 0.0f}), TransformPoint({r.XMax(), r.YMin(), 0.0f})};
}

} // namespace engine
