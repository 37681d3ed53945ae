/*
 * Decides when a context button may rescan, measures how far a point lies off the view direction,
 * and places a button over a world point. The first two serve the header's templates, where the
 * time gate comes first and the angle ranks the candidates. Place projects the point to the
 * screen, converts it to the parent's space, clamps it and finally overrides x for points at the
 * side.
 */
#include "Scripts/player/ContextButton.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;

namespace {

// The lower bound wins when the button is wider than its parent.
float ClampLowerFirst(float value, float lower, float upper) {
    // A button 120 wide in a parent 100 wide gives the bounds 10 and -10; a value of 0 is below
    // the lower bound, so the result is 10.
    if (value < lower)
        return lower;
    if (value > upper)
        return upper;
    return value;
}

} // namespace

namespace ContextButton {

bool RescanDue(float& lastCheckTime) {
    const float now = Time::GetTime();
    if (!(now - lastCheckTime > kRescanInterval))
        return false;
    // Set to the clock instead of advanced by the interval, so a long pause leads to one rescan
    // and not to a burst.
    lastCheckTime = now;
    return true;
}

float AngleFromView(const Camera& camera, Vector3 point, float distance) {
    const Vector3 cameraPosition = camera.GetTransform().GetPosition();
    // Dividing by distance gives a unit vector only if the caller passes the true camera-to-point
    // distance; the test avoids dividing by almost zero.
    const Vector3 direction =
        distance > Mathf::kNormalizeEpsilon ? (point - cameraPosition) / distance : Vector3::Zero();
    return Vector3::Angle(camera.GetTransform().GetForward(), direction);
}

bool Place(RectTransform& rect, Vector3 worldPoint, BehindCamera behind) {
    const Camera* camera = Camera::GetMain();
    if (camera == nullptr)
        return false;
    Vector3 screenPoint = camera->WorldToScreenPoint(worldPoint);
    if (screenPoint.z < 0.0f) {
        if (behind == BehindCamera::Refuse)
            return false;
        screenPoint.x = -screenPoint.x;
        screenPoint.y = -screenPoint.y;
    }

    RectTransform* parent = rect.GetParentRect();
    // Counts as success although nothing moved, so ActionButton keeps its image as it is.
    if (parent == nullptr)
        return true;
    const Canvas* canvas = rect.GetComponentInParent<Canvas>();
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *parent, Vector2(screenPoint.x, screenPoint.y),
            canvas != nullptr ? canvas->GetWorldCamera() : nullptr, local)) {
        local = Vector2::Zero();
    }

    const Rect own = rect.GetRect();
    const Rect area = parent->GetRect();
    // A parent 800 wide and a button 100 wide leave 350 each way, so a local x of 500 stops at 350
    // with the button's edge on the parent's.
    const float halfFreeX = (area.width - own.width) / 2.0f;
    const float halfFreeY = (area.height - own.height) / 2.0f;
    float x = ClampLowerFirst(local.x, -halfFreeX, halfFreeX);
    const float y = ClampLowerFirst(local.y, -halfFreeY, halfFreeY);
    // A point at (or a hair off) depth 0 beside the camera: park the button on the right edge.
    const Vector3 toPoint = worldPoint - camera->GetTransform().GetPosition();
    if (Vector3::Angle(camera->GetTransform().GetForward(), toPoint) >= 90.0f)
        x = halfFreeX;
    rect.SetAnchoredPosition(Vector2(x, y));
    return true;
}

} // namespace ContextButton
