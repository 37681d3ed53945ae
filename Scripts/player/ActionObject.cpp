/*
 * Registers the abstract action object's two flags and its reaction method by name.
 */
#include "Scripts/player/ActionObject.h"

#include "engine/core/TypeRegistry.h"

CATGAME_REGISTER_TYPE(ActionObject, engine::Behaviour) {
    type.Field("activated", &ActionObject::activated);
    type.Field("sandbox", &ActionObject::sandbox);
    type.Method("ActWithObject", &ActionObject::ActWithObject);
}
