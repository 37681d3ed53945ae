#pragma once

#include "engine/physics/Joint.h"

namespace engine {

/// Turns about `axis` only, within [minAngle, maxAngle] degrees of the rest pose when `useLimits`.
class HingeJoint : public Joint {
public:
    bool useLimits = false;
    float minAngle = -45.0f;
    float maxAngle = 45.0f;
};

} // namespace engine
