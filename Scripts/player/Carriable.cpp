/*
 * Registers the flags and the two carry hooks that carriable objects share; the class itself stays
 * abstract.
 */
#include "Scripts/player/Carriable.h"

#include "engine/core/TypeRegistry.h"

CATGAME_REGISTER_TYPE(Carryable, engine::Behaviour) {
    type.Field("activated", &Carryable::activated);
    type.Field("sandbox", &Carryable::sandbox);
    type.Field("isCarrying", &Carryable::isCarrying);
    type.Method("Carry", &Carryable::Carry);
    type.Method("Throw", &Carryable::Throw);
}
