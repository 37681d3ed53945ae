/*
 * Registers the two modes under the names Story and Sandbox.
 */
#include "Scripts/flow/GameMode.h"

#include "engine/core/TypeRegistry.h"

CATGAME_REGISTER_ENUM(GameMode, {{"Story", GameMode::Story}, {"Sandbox", GameMode::Sandbox}});
