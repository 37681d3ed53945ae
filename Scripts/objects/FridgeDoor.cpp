#include "Scripts/objects/FridgeDoor.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"

using namespace engine;

void FridgeDoor::ActWithObject() {
    const bool wasOpen = opened;
    opened = !wasOpen;
    // A turn still running goes on: the later turn, started after it, has the last word.
    Tweens::RotateTo(GetTransform(), Vector3(0.0f, wasOpen ? 0.0f : kOpenYaw, 0.0f), kTurnSeconds);
}

CATGAME_REGISTER_TYPE(FridgeDoor, ActionObject) {}
