/*
 * Mixes two camera states, clamping the weight first so that one above 1 gives `b` and not an
 * extrapolation.
 */
#include "engine/camera/CameraState.h"

#include "engine/math/Mathf.h"

namespace engine {

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    t = Mathf::Clamp01(t);
    return {Vector3::Lerp(a.position, b.position, t), Quaternion::Slerp(a.rotation, b.rotation, t),
            Mathf::Lerp(a.fieldOfView, b.fieldOfView, t)};
}

} // namespace engine
