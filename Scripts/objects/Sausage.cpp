/*
 * Lets a sausage be eaten only when a parent Sausages has its activated flag set; without such a
 * parent the action does nothing.
 */
#include "Scripts/objects/Sausage.h"

#include "Scripts/objects/Eating.h"
#include "Scripts/objects/Sausages.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;

void Sausage::ActWithObject() {
    const Sausages* string = GetComponentInParent<Sausages>();
    if (string == nullptr || !string->activated)
        return;
    Eating::EatUp(*this, eat);
}

CATGAME_REGISTER_TYPE(Sausage, ActionObject) {
    type.Field("eat", &Sausage::eat);
}
