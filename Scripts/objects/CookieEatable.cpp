#include "Scripts/objects/CookieEatable.h"

#include "Scripts/objects/Eating.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;

void CookieEatable::ActWithObject() {
    Eating::PlaySound(eat, GetTransform().GetPosition());
    activated = true;
    Eating::AskGrannyToLook();
    GetGameObject().SetActive(false);
}

CATGAME_REGISTER_TYPE(CookieEatable, ActionObject) {
    type.Field("eat", &CookieEatable::eat);
}
