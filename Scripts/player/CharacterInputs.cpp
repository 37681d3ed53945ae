/*
 * Registers the shared input state and its setters by name. A setter overwrites the stored value
 * and nothing adds up, so a reader sees the last value written; FirstPersonController also clears
 * the jump flag in the air.
 */
#include "Scripts/player/CharacterInputs.h"

#include "engine/core/TypeRegistry.h"

CATGAME_REGISTER_TYPE(CharacterInputs, engine::Behaviour) {
    type.Field("move", &CharacterInputs::move);
    type.Field("look", &CharacterInputs::look);
    type.Field("jump", &CharacterInputs::jump);
    type.Field("sprint", &CharacterInputs::sprint);
    type.Field("analogMovement", &CharacterInputs::analogMovement);
    type.Method("MoveInput", &CharacterInputs::MoveInput);
    type.Method("LookInput", &CharacterInputs::LookInput);
    type.Method("JumpInput", &CharacterInputs::JumpInput);
    type.Method("SprintInput", &CharacterInputs::SprintInput);
}
