/*
 * Answers an action with a kick, litter particles, a sound, a noise call at the box's position and
 * a mischief report. The body, particles and audio source are each optional, so a box lacking one
 * still makes the noise call and the report.
 */
#include "Scripts/objects/CatLitterBox.h"

#include "Scripts/objects/MischiefNoise.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

void CatLitterBox::Start() {
    _audioSource = GetComponent<AudioSource>();
    _rigidbody = GetComponent<Rigidbody>();
}

void CatLitterBox::ActWithObject() {
    // Set but not tested here, so a repeated call runs the whole reaction again.
    activated = true;
    if (Rigidbody* body = _rigidbody.Get())
        body->AddForce(pushForce, ForceMode::Impulse);
    if (ParticleSystem* particles = _particles.Get())
        particles->Play();
    if (AudioSource* source = _audioSource.Get())
        source->Play();
    MischiefNoise::Call(GetTransform().GetPosition(), sandbox);
    MischiefNoise::Report("LitterBox", "ActionObject", "CatLitterBox");
}

CATGAME_REGISTER_TYPE(CatLitterBox, ActionObject) {
    type.Field("pushForce", &CatLitterBox::pushForce);
    type.Field("_particles", &CatLitterBox::_particles);
}
