#pragma once

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace engine {
class RectTransform;
}

/// What the context buttons (paw, take and throw) share: the rescan that picks the object nearest
/// the centre of the view, and the placement of the button over that object on screen.
namespace ContextButton {

/// Seconds that must have passed (strictly) since the last rescan before the next.
inline constexpr float kRescanInterval = 0.3f;

/// True, with `lastCheckTime` moved to the frame clock, when more than kRescanInterval has passed.
bool RescanDue(float& lastCheckTime);

/// Angle in degrees between the camera's view direction and the direction to `point`; a point
/// within 0.00001 m of the camera counts as straight ahead.
float AngleFromView(const engine::Camera& camera, engine::Vector3 point, float distance);

/// The live T nearest the view centre: the smallest angle (the first listed on a tie) among those
/// at most `maxDistance` from the main camera and at most `maxAngle` off its view direction.
/// Distance only filters. nullptr when none qualifies or there is no main camera.
template <class T> T* PickNearestToViewCentre(float maxDistance, float maxAngle) {
    const engine::Camera* camera = engine::Camera::GetMain();
    if (camera == nullptr)
        return nullptr;
    const engine::Vector3 cameraPosition = camera->GetTransform().GetPosition();
    float bestAngle = std::numeric_limits<float>::infinity();
    T* candidate = nullptr;
    for (T* object : engine::FindObjectsOfType<T>()) {
        const engine::Vector3 position = object->GetTransform().GetPosition();
        const float distance = engine::Vector3::Distance(position, cameraPosition);
        if (distance > maxDistance)
            continue;
        const float angle = AngleFromView(*camera, position, distance);
        if (angle < bestAngle && angle <= maxAngle) {
            bestAngle = angle;
            candidate = object;
        }
    }
    return candidate;
}

/// The rescan, when one is due: `offered` becomes the live T nearest the view centre, or nothing
/// when there is none or that one is spent (`activated`), even with another one in reach.
/// Returns whether it ran.
template <class T>
bool Rescan(float& lastCheckTime, float maxDistance, float maxAngle, engine::Ref<T>& offered) {
    if (!RescanDue(lastCheckTime))
        return false;
    T* candidate = PickNearestToViewCentre<T>(maxDistance, maxAngle);
    offered = candidate != nullptr && !candidate->activated ? candidate : nullptr;
    return true;
}

/// What a placement does with a point behind the camera.
enum class BehindCamera {
    Refuse, ///< leave the rectangle where it was (the caller hides its image)
    Mirror, ///< use the mirrored screen point, so the rectangle stays on screen
};

/// Moves `rect` (anchored at its parent's centre, pivots centred) over the main camera's screen
/// point of `worldPoint`, kept inside the parent rectangle; a point at 90 degrees or more from the
/// view direction puts it on the parent's right edge. False, leaving the rectangle where it was,
/// when there is no main camera, or the point is behind the camera and `behind` refuses it.
bool Place(engine::RectTransform& rect, engine::Vector3 worldPoint,
           BehindCamera behind = BehindCamera::Refuse);

} // namespace ContextButton
