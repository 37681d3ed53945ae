/*
 * Enrols canvases with the InterfaceSystem while they are enabled and works out where a
 * screen-space root canvas lies. Whether a canvas is the root is not stored but found by walking
 * up the parents on each query, so a reparented canvas needs no update here.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

CATGAME_REGISTER_ENUM(CanvasRenderMode, {{"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
                                         {"ScreenSpaceCamera", CanvasRenderMode::ScreenSpaceCamera},
                                         {"WorldSpace", CanvasRenderMode::WorldSpace}});

CATGAME_REGISTER_TYPE(Canvas, Behaviour) {
    type.Field("renderMode", &Canvas::renderMode);
    type.Field("worldCamera", &Canvas::worldCamera);
    type.Field("planeDistance", &Canvas::planeDistance);
    type.Field("sortingOrder", &Canvas::sortingOrder);
}

void Canvas::OnAttached() {
    if (dynamic_cast<RectTransform*>(&GetTransform()) == nullptr) {
        GetGameObject().AddComponent<RectTransform>();
    }
}

void Canvas::OnEnable() {
    InterfaceSystem::Current().AddCanvas(*this);
}

void Canvas::OnDisable() {
    // Find may return null, and then there is no list to leave.
    if (InterfaceSystem* system = InterfaceSystem::Find()) {
        system->RemoveCanvas(*this);
    }
}

RectTransform* Canvas::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(&GetTransform());
}

Canvas* Canvas::GetRootCanvas() const {
    const Canvas* root = this;
    // The walk does not stop at the first canvas found, since the last one found is the topmost.
    // Parents without a canvas are passed over.
    for (GameObject* o = GetGameObject().GetParentObject(); o != nullptr; o = o->GetParentObject()) {
        if (Canvas* c = o->GetComponent<Canvas>()) {
            root = c;
        }
    }
    return const_cast<Canvas*>(root);
}

bool Canvas::IsRootCanvas() const {
    return GetRootCanvas() == this;
}

Camera* Canvas::GetWorldCamera() const {
    // A nested canvas follows its root's mode and camera; its own settings are ignored here.
    const Canvas* root = GetRootCanvas();
    if (root->renderMode == CanvasRenderMode::ScreenSpaceOverlay) {
        return nullptr;
    }
    return root->worldCamera.Get();
}

bool Canvas::GetScreenLayout(Vector3& position, Quaternion& rotation, float& scale, Vector2& size) const {
    if (renderMode == CanvasRenderMode::WorldSpace || !IsRootCanvas()) {
        // The output arguments are left untouched in this case.
        return false;
    }
    const float width = static_cast<float>(Screen::GetWidth());
    const float height = static_cast<float>(Screen::GetHeight());
    size = {width, height};
    // An overlay ignores an assigned camera, and a camera canvas without one is laid out as an
    // overlay.
    const Camera* camera = renderMode == CanvasRenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
    if (camera == nullptr) {
        // One unit is one pixel, so a 1920 by 1080 screen puts the centre at (960, 540, 0).
        position = {width * 0.5f, height * 0.5f, 0.0f};
        rotation = Quaternion::Identity();
        scale = 1.0f;
        return true;
    }
    // Fill the view on a plane in front of the camera: H pixels span the view's height there.
    const Transform& eye = camera->GetTransform();
    // Keeps the half angle below 90 degrees, where the tangent would blow up, and above zero,
    // where the scale would vanish.
    const float fov = Mathf::Clamp(camera->fieldOfView, 1e-3f, 179.0f);
    position = eye.GetPosition() + eye.GetForward() * planeDistance;
    rotation = eye.GetRotation();
    // The view is 2 * distance * tan(fov / 2) high at the plane: distance 100 and 90 degrees give
    // 200 units, or 0.2 per pixel on a screen 1000 pixels high. A zero height falls back to 1
    // instead of dividing by it.
    scale = height > 0.0f ? 2.0f * planeDistance * std::tan(fov * 0.5f * Mathf::kDeg2Rad) / height : 1.0f;
    return true;
}

} // namespace engine
