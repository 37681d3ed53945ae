/*
 * Relays MakeAction to the current CatPlayer instance and drops the call when there is none.
 */
#include "Scripts/player/ActionListener.h"

#include "Scripts/player/CatPlayer.h"
#include "engine/core/TypeRegistry.h"

void ActionListener::MakeAction() {
    if (CatPlayer* cat = CatPlayer::Instance.Get())
        cat->MakeAction();
}

CATGAME_REGISTER_TYPE(ActionListener, engine::Behaviour) {
    type.Method("MakeAction", &ActionListener::MakeAction);
}
