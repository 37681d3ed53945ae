/*
 * Registers the limit switch and the two angles under their field names, with Joint as base.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

CATGAME_REGISTER_TYPE(HingeJoint, Joint) {
    type.Field("useLimits", &HingeJoint::useLimits);
    type.Field("minAngle", &HingeJoint::minAngle);
    type.Field("maxAngle", &HingeJoint::maxAngle);
}

} // namespace engine
