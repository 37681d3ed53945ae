/*
 * Sets the activated flag and plays the flame effect if one is assigned; Pan fries only while that
 * flag is set.
 */
#include "Scripts/objects/GasFlame.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

void GasFlame::ActWithObject() {
    activated = true;
    if (ParticleSystem* effect = flame.Get())
        effect->Play();
}

CATGAME_REGISTER_TYPE(GasFlame, ActionObject) {
    type.Field("flame", &GasFlame::flame);
}
