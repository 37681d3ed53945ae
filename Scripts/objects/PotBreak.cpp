/*
 * Holds the shared steps of a pot's break but no state: the caller keeps the peak speed and the
 * broken flag, feeds the first to TrackPeak and tests both with Breaks before calling Break.
 */
#include "Scripts/objects/PotBreak.h"

#include "Scripts/objects/MischiefNoise.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

void PotBreak::TrackPeak(const Component& pot, float& speed) {
    const Rigidbody* body = pot.GetComponent<Rigidbody>();
    if (body == nullptr)
        return;
    // Only a higher speed is stored, so readings of 1.5, 2.4 and 0.3 leave 2.4, which is above the
    // breaking speed even though the pot has slowed.
    const float v = body->GetVelocity().Magnitude();
    if (speed < v)
        speed = v;
}

void PotBreak::Break(Component& pot, GameObject* model, ParticleSystem* effect, bool sandbox) {
    if (model != nullptr)
        model->SetActive(false);
    if (effect != nullptr)
        effect->Play();
    if (AudioSource* source = pot.GetComponent<AudioSource>()) {
        source->SetPitch(Random::Range(0.9f, 1.1f));
        source->Play();
    }
    MischiefNoise::Call(pot.GetTransform().GetPosition(), sandbox);
}
