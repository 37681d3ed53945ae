#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

/// What a camera rig hands to the main camera: a pose and a lens.
struct CameraState {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60.0f;

    /// Position and field of view linearly, rotation the shorter way; t clamped to [0, 1].
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

} // namespace engine
