/*
 * Registers the abstract grandmother's mood and her parameterless commands; CallGranny, which
 * needs a point, and LookForPlayerCat, which returns a result, are left out.
 */
#include "Scripts/granny/Granny.h"

#include "engine/core/TypeRegistry.h"

CATGAME_REGISTER_TYPE(Granny, engine::Behaviour) {
    type.Field("grannyMood", &Granny::grannyMood);
    // Reached by name: delayed calls, animation events and bindings.
    type.Method("ChasePlayerCat", &Granny::ChasePlayerCat);
    type.Method("ForceCheckForCat", &Granny::ForceCheckForCat);
    type.Method("MakeGrannyAngry", &Granny::MakeGrannyAngry);
    // GrannySandbox's delayed call after a given-up chase uses this string.
    type.Method("MakeGrannyNormal", &Granny::MakeGrannyNormal);
    type.Method("MakeGrannyKind", &Granny::MakeGrannyKind);
    type.Method("HitByCat", &Granny::HitByCat);
}
