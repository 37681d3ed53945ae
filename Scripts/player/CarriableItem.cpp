/*
 * Registers the plain carriable under its base, with no members added.
 */
#include "Scripts/player/CarriableItem.h"

#include "engine/core/TypeRegistry.h"

CATGAME_REGISTER_TYPE(CarriableItem, Carryable) {}
