#include "Scripts/objects/Sausage.h"

#include "Scripts/objects/Eating.h"
#include "engine/audio/AudioClip.h"
#include "Scripts/objects/Sausages.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;

void Sausage::ActWithObject() {
    const Sausages* string = GetComponentInParent<Sausages>();
    if (string == nullptr || !string->activated)
        return;
    Eating::PlaySound(eat, GetTransform().GetPosition());
    activated = true;
    Eating::AskGrannyToLook();
    GetGameObject().SetActive(false);
}

CATGAME_REGISTER_TYPE(Sausage, ActionObject) {
    type.Field("eat", &Sausage::eat);
}
