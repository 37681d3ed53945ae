/*
 * Registers the three CurrentAction values by name, each string spelled like its enumerator, so a
 * renamed value needs both changed.
 */
#include "Scripts/granny/CurrentAction.h"

#include "engine/core/TypeRegistry.h"

CATGAME_REGISTER_ENUM(CurrentAction, {{"SittingOnChairAtKitchen", CurrentAction::SittingOnChairAtKitchen},
                                      {"LookAtTheWindow", CurrentAction::LookAtTheWindow},
                                      {"SittingOnCouch", CurrentAction::SittingOnCouch}});
