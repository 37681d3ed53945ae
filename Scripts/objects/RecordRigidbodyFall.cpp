/*
 * Registers the marker type with no fields or methods.
 */
#include "Scripts/objects/RecordRigidbodyFall.h"

#include "engine/core/TypeRegistry.h"

CATGAME_REGISTER_TYPE(RecordRigidbodyFall, engine::Behaviour) {}
