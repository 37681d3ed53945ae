#pragma once

#include "engine/physics/Joint.h"

namespace engine {

/// A ball-and-socket joint with limits, for ragdoll limbs: `axis` may swing within a cone and
/// twist about itself. Angles in degrees from the rest pose.
class ConeTwistJoint : public Joint {
public:
    Vector3 swingAxis = Vector3::Up(); ///< local, square to `axis`
    float swing1Limit = 45.0f;         ///< swing about swingAxis
    float swing2Limit = 45.0f;         ///< swing about the axis square to both
    float twistLimit = 20.0f;          ///< twist either way about `axis`
};

} // namespace engine
