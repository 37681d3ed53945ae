/*
 * Switches the box's mesh, the BoxEyes overlay and the cat's in-box state together from one flag,
 * skipping whichever of the three is missing, so hiding and leaving mirror each other.
 */
#include "Scripts/player/Box.h"

#include "Scripts/player/BoxEyes.h"
#include "Scripts/player/CatPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

void Box::HideInBox(bool hide) {
    if (MeshRenderer* mesh = GetComponent<MeshRenderer>())
        mesh->SetEnabled(!hide);
    if (BoxEyes* eyes = BoxEyes::Instance.Get())
        eyes->Activate(hide);
    if (CatPlayer* cat = CatPlayer::Instance.Get())
        cat->SetInBox(hide);
}

CATGAME_REGISTER_TYPE(Box, engine::Behaviour) {
    type.Field("boxNumber", &Box::boxNumber);
}
