/*
 * Lets the cat push the pot off and breaks it on a hard landing. Update feeds speed through
 * PotBreak::TrackPeak, and each contact judges that value and then clears it.
 */
#include "Scripts/objects/FlowerPot.h"

#include "Scripts/objects/MischiefNoise.h"
#include "Scripts/objects/PotBreak.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

void FlowerPot::ActWithObject() {
    if (Rigidbody* body = GetComponent<Rigidbody>()) {
        // A kinematic body ignores forces, so this must come before the impulse.
        body->SetKinematic(false);
        body->AddForce(forceDirection, ForceMode::Impulse);
    }
    activated = true;
}

void FlowerPot::Update() {
    PotBreak::TrackPeak(*this, speed);
}

void FlowerPot::OnCollisionEnter(const Collision& /*collision*/) {
    if (PotBreak::Breaks(speed, broke)) {
        broke = true;
        PotBreak::Break(*this, pot.Get(), effect.Get(), sandbox);
        MischiefNoise::Report("FlowerPot");
    }
    // Cleared after soft contacts too, so a fast moment before one contact does not count towards
    // the next.
    speed = 0.0f;
}

CATGAME_REGISTER_TYPE(FlowerPot, ActionObject) {
    type.Field("forceDirection", &FlowerPot::forceDirection);
    type.Field("effect", &FlowerPot::effect);
    type.Field("pot", &FlowerPot::pot);
}
