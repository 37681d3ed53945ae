/*
 * Gives interface elements their rectangle and canvas, and tests whether they are drawn or hold a
 * screen point. The rectangle is the object's own transform; OnAttached adds a RectTransform where
 * there is none.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

CATGAME_REGISTER_TYPE(Graphic, Behaviour) {
    type.Field("color", &Graphic::color);
    type.Field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::OnAttached() {
    if (GetRectTransform() == nullptr) {
        GetGameObject().AddComponent<RectTransform>();
    }
}

RectTransform* Graphic::GetRectTransform() const {
    // Null when the transform is a plain one, so callers check the result.
    return dynamic_cast<RectTransform*>(&GetTransform());
}

Canvas* Graphic::GetCanvas() const {
    return GetComponentInParent<Canvas>(true);
}

bool Graphic::IsDrawn() const {
    if (IsDestroyed() || !IsActiveAndEnabled()) {
        return false;
    }
    bool any = false;
    // One disabled canvas on the way up hides the graphic, even beneath enabled ones; with no
    // canvas at all it is not drawn.
    for (GameObject* o = &GetGameObject(); o != nullptr; o = o->GetParentObject()) {
        for (Canvas* c : o->GetComponents<Canvas>()) {
            if (!c->IsEnabled()) {
                return false;
            }
            any = true;
        }
    }
    return any;
}

bool Graphic::ContainsScreenPoint(Vector2 screenPoint, const Camera* eventCamera) const {
    const RectTransform* rect = GetRectTransform();
    return rect != nullptr &&
           RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, eventCamera);
}

} // namespace engine
