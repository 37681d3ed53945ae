/*
 * Judges a carriable pot's contacts by the peak speed gathered in Update, breaking the pot on a
 * hard one, and separately reports a touch on Granny's head.
 */
#include "Scripts/objects/FlowerPotEffect.h"

#include "Scripts/objects/MischiefNoise.h"
#include "Scripts/objects/PotBreak.h"
#include "Scripts/player/CarriableItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

void FlowerPotEffect::Update() {
    PotBreak::TrackPeak(*this, speed);
}

void FlowerPotEffect::OnCollisionEnter(const Collision& collision) {
    if (PotBreak::Breaks(speed, broke)) {
        broke = true;
        PotBreak::Break(*this, pot.Get(), effect.Get(), sandbox);
        // A broken pot is never offered to the cat's paw again.
        if (CarriableItem* item = GetComponent<CarriableItem>())
            item->activated = true;
    }
    const GameObject* other = collision.GetGameObject();
    // Tested outside the break, so a gentle touch or an already broken pot still counts as a hit.
    if (other != nullptr && other->CompareTag("GrannyHead"))
        MischiefNoise::HitGranny();
    // Reset only after Breaks has read it; a peak of 6 m/s ending in this contact is not carried
    // into the next.
    speed = 0.0f;
}

CATGAME_REGISTER_TYPE(FlowerPotEffect, engine::Behaviour) {
    type.Field("effect", &FlowerPotEffect::effect);
    type.Field("pot", &FlowerPotEffect::pot);
    type.Field("sandbox", &FlowerPotEffect::sandbox);
}
