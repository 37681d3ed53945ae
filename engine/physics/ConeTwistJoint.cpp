/*
 * Registers the swing axis and the three angular limits under their field names, with Joint as the
 * base type.
 */
#include "engine/physics/ConeTwistJoint.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

CATGAME_REGISTER_TYPE(ConeTwistJoint, Joint) {
    type.Field("swingAxis", &ConeTwistJoint::swingAxis);
    type.Field("swing1Limit", &ConeTwistJoint::swing1Limit);
    type.Field("swing2Limit", &ConeTwistJoint::swing2Limit);
    type.Field("twistLimit", &ConeTwistJoint::twistLimit);
}

} // namespace engine
