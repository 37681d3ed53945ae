/*
 * Keeps a per-engine list of enabled cameras and converts points between the world and the screen.
 * Cameras join the list when enabled and leave it when disabled; choosing the main or the
 * rendering camera reads that list first. The conversions share one field of view, one aspect and
 * the transform's position and rotation, so projecting and unprojecting undo each other for points
 * off the camera plane.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Subsystem.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace engine {

namespace {

/// The cameras enabled on active objects, so finding the main camera needs no scene walk.
struct EnabledCameras : Subsystem {
    // In the order of enabling, not of hierarchy; the pointers are not owned, so a camera must
    // leave in OnDisable.
    std::vector<Camera*> cameras;
};

constexpr float kMinDepth = 1e-7f;

} // namespace

CATGAME_REGISTER_TYPE(Camera, Behaviour) {
    type.Field("fieldOfView", &Camera::fieldOfView);
    type.Field("nearClipPlane", &Camera::nearClipPlane);
    type.Field("farClipPlane", &Camera::farClipPlane);
    type.Field("backgroundColor", &Camera::backgroundColor);
    type.Field("depth", &Camera::depth);
}

void Camera::OnEnable() {
    auto& list = Engine::Current().GetSubsystem<EnabledCameras>().cameras;
    // Keeps a camera listed once, or GetMain would count it twice and take the slow search.
    if (std::find(list.begin(), list.end(), this) == list.end()) {
        list.push_back(this);
    }
}

void Camera::OnDisable() {
    // A camera can be disabled when no engine is current; there is then no list to leave.
    if (!Engine::HasCurrent()) {
        return;
    }
    if (auto* list = Engine::Current().FindSubsystem<EnabledCameras>()) {
        std::erase(list->cameras, this);
    }
}

Camera* Camera::GetMain() {
    if (!Engine::HasCurrent()) {
        return nullptr;
    }
    auto* list = Engine::Current().FindSubsystem<EnabledCameras>();
    if (list == nullptr) {
        return nullptr;
    }
    // With at most one tagged camera the order cannot matter, so the scene search is needed only
    // from two upwards.
    Camera* only = nullptr;
    int tagged = 0;
    for (Camera* c : list->cameras) {
        if (!c->IsDestroyed() && c->IsActiveAndEnabled() && c->CompareTag("MainCamera")) {
            only = c;
            ++tagged;
        }
    }
    if (tagged <= 1) {
        return only;
    }
    // Several candidates: the first in hierarchy order decides, as every search does.
    for (Camera* c : FindObjectsOfType<Camera>()) {
        if (c->IsEnabled() && c->CompareTag("MainCamera")) {
            return c;
        }
    }
    return nullptr;
}

Camera* Camera::GetRendering() {
    // Starting from the main camera and replacing it only by a strictly greater depth lets it win
    // ties: with main at 0 and others at 0 and 1, the one at 1 draws; without that one, main does.
    Camera* best = GetMain();
    auto* list = Engine::HasCurrent() ? Engine::Current().FindSubsystem<EnabledCameras>() : nullptr;
    if (list == nullptr) {
        return best;
    }
    for (Camera* c : list->cameras) {
        if (!c->IsDestroyed() && c->IsActiveAndEnabled() && (best == nullptr || c->depth > best->depth)) {
            best = c;
        }
    }
    return best;
}

int Camera::GetPixelWidth() const {
    return Screen::GetWidth();
}
int Camera::GetPixelHeight() const {
    return Screen::GetHeight();
}

float Camera::GetAspect() const {
    const int h = GetPixelHeight();
    // A screen of no height gives a square aspect instead of a division by zero.
    return h > 0 ? static_cast<float>(GetPixelWidth()) / static_cast<float>(h) : 1.0f;
}

float Camera::TanHalfFov() const {
    // The same limits as in GetProjectionMatrix, so that points and the drawn picture agree; they
    // also keep the tangent positive and finite.
    const float fov = Mathf::Clamp(fieldOfView, 1e-3f, 179.0f);
    return std::tan(fov * 0.5f * Mathf::kDeg2Rad);
}

Vector3 Camera::WorldToViewportPoint(Vector3 worldPoint) const {
    const Transform& t = GetTransform();
    const Vector3 view = Quaternion::Inverse(t.GetRotation()) * (worldPoint - t.GetPosition());
    // A point in the camera plane has no projection; a tiny depth keeps the result finite.
    float w = view.z;
    // Only the divisor is nudged, keeping its sign; the returned z is still the true depth.
    if (std::abs(w) < kMinDepth) {
        w = w < 0.0f ? -kMinDepth : kMinDepth;
    }
    const float tanHalf = TanHalfFov();
    // Dividing by the depth scales the view's edges to -1 and 1: at depth 2 with a half tangent of
    // 0.5, a height of 1 gives 1, the top edge. A negative depth flips both signs.
    const float ndcX = view.x / (w * tanHalf * GetAspect());
    const float ndcY = view.y / (w * tanHalf);
    return {(ndcX + 1.0f) * 0.5f, (ndcY + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    const Vector3 v = WorldToViewportPoint(worldPoint);
    return {v.x * static_cast<float>(GetPixelWidth()), v.y * static_cast<float>(GetPixelHeight()), v.z};
}

namespace {

/// The view-space direction (z = 1) through a screen point.
Vector3 ViewDirection(Vector2 screen, int width, int height, float tanHalf, float aspect) {
    // Pixel 600 of 800 gives 0.5, halfway from the centre to the right edge; an empty screen gives
    // the centre.
    const float ndcX = width > 0 ? screen.x / static_cast<float>(width) * 2.0f - 1.0f : 0.0f;
    const float ndcY = height > 0 ? screen.y / static_cast<float>(height) * 2.0f - 1.0f : 0.0f;
    return {ndcX * tanHalf * aspect, ndcY * tanHalf, 1.0f};
}

} // namespace

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    const Transform& t = GetTransform();
    const Vector3 dir = ViewDirection({screenPoint.x, screenPoint.y}, GetPixelWidth(), GetPixelHeight(),
                                      TanHalfFov(), GetAspect());
    // The direction has z = 1, so multiplying by the depth lands exactly that far along the view
    // axis, not along the slanted ray.
    return t.GetPosition() + t.GetRotation() * (dir * screenPoint.z);
}

Ray Camera::ScreenPointToRay(Vector2 screenPoint) const {
    const Transform& t = GetTransform();
    const Quaternion rotation = t.GetRotation();
    const Vector3 dir =
        ViewDirection(screenPoint, GetPixelWidth(), GetPixelHeight(), TanHalfFov(), GetAspect());
    return Ray(t.GetPosition() + rotation * (dir * nearClipPlane), rotation * dir);
}

Matrix4x4 Camera::GetProjectionMatrix() const {
    return Matrix4x4::Perspective(Mathf::Clamp(fieldOfView, 1e-3f, 179.0f), GetAspect(), nearClipPlane,
                                  farClipPlane);
}

Matrix4x4 Camera::GetWorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    return Matrix4x4::LookFrom(t.GetPosition(), t.GetRotation());
}

} // namespace engine
