/*
 * Registers the three GrannyMood values under strings spelled like their enumerators.
 */
#include "Scripts/granny/GrannyMood.h"

#include "engine/core/TypeRegistry.h"

CATGAME_REGISTER_ENUM(GrannyMood, {{"Normal", GrannyMood::Normal},
                                   {"Angry", GrannyMood::Angry},
                                   {"Kind", GrannyMood::Kind}});
