/*
 * Maps screen points onto the plane of a rectangle by intersecting it with a ray, from the camera
 * when there is one and straight along z otherwise. The local point and the containment test build
 * on that world point in turn, and a miss is passed on as false. On failure the output point is
 * left unwritten.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    const Vector3 planePoint = rect.GetPosition();
    const Vector3 normal = rect.GetRotation() * Vector3::Forward();
    Ray ray;
    if (camera != nullptr) {
        ray = camera->ScreenPointToRay(screenPoint);
    } else {
        // Without a camera screen pixels serve as world x and y, so an unrotated rectangle is hit
        // at distance 0, at the screen point itself.
        ray = Ray({screenPoint.x, screenPoint.y, planePoint.z}, Vector3::Forward());
    }
    const float facing = Vector3::Dot(ray.direction, normal);
    // The ray runs almost parallel to the plane, and the division below would blow up.
    if (std::abs(facing) < 1e-6f) {
        return false;
    }
    const float distance = Vector3::Dot(planePoint - ray.origin, normal) / facing;
    // Without a camera the screen is projected straight along z, so either side of it counts.
    if (camera != nullptr && distance < 0.0f) {
        return false;
    }
    worldPoint = ray.GetPoint(distance);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) {
        return false;
    }
    const Vector3 local = rect.InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    // The local point is set only on success, so the order of the two tests matters.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           rect.GetRect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
    if (camera == nullptr) {
        return {worldPoint.x, worldPoint.y};
    }
    const Vector3 s = camera->WorldToScreenPoint(worldPoint);
    return {s.x, s.y};
}

} // namespace engine
