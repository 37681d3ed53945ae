/*
 * Relays the two throw events to the current cat and does nothing without one: the release lets go
 * of the item, the end swaps the carrying paw for the resting one.
 */
#include "Scripts/player/CarryPawEventListener.h"

#include "Scripts/player/CatPlayer.h"
#include "engine/core/TypeRegistry.h"

void CarryPawEventListener::Throw() {
    if (CatPlayer* cat = CatPlayer::Instance.Get())
        cat->ThrowItem();
}

void CarryPawEventListener::ThrowEnd() {
    CatPlayer* cat = CatPlayer::Instance.Get();
    if (cat == nullptr)
        return;
    cat->DeactivateCarryingPaw();
    cat->ActivateCatPaw();
}

CATGAME_REGISTER_TYPE(CarryPawEventListener, engine::Behaviour) {
    type.Method("Throw", &CarryPawEventListener::Throw);
    type.Method("ThrowEnd", &CarryPawEventListener::ThrowEnd);
}
