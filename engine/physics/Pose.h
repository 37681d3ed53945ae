#pragma once

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A position and rotation without scale: a rigid frame.
struct Pose {
    Vector3 position;
    Quaternion rotation;

    /// This frame followed by `local` given in it.
    Pose operator*(const Pose& local) const {
        return {position + rotation * local.position, rotation * local.rotation};
    }
    Pose Inverse() const {
        const Quaternion inv = Quaternion::Inverse(rotation);
        return {inv * -position, inv};
    }
    bool NearlyEquals(const Pose& other) const {
        return (position - other.position).SqrMagnitude() < 1e-10f &&
               std::fabs(Quaternion::Dot(rotation, other.rotation)) > 1.0f - 1e-7f;
    }
};

} // namespace engine
