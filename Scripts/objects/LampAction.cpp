/*
 * Topples the lamp in two stages tied together by two flags. ActWithObject sets activated and
 * releases the body with an impulse; OnCollisionEnter ignores contacts until then, and dropped
 * lets just the first later one play the sound, call the noise and report it.
 */
#include "Scripts/objects/LampAction.h"

#include "Scripts/objects/MischiefNoise.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

void LampAction::Start() {
    _audioSource = GetComponentInParent<AudioSource>();
}

void LampAction::ActWithObject() {
    if (activated)
        return;
    activated = true;
    if (Rigidbody* body = _rb.Get()) {
        // Must come before the impulse, because a kinematic body does not respond to forces.
        body->SetKinematic(false);
        body->AddForce(throwDirection, ForceMode::Impulse);
    }
}

void LampAction::OnCollisionEnter(const Collision& /*collision*/) {
    if (!activated || dropped)
        return;
    dropped = true;
    if (AudioSource* source = _audioSource.Get())
        source->Play();
    MischiefNoise::Call(GetTransform().GetPosition(), sandbox);
    MischiefNoise::Report("LampAction");
}

CATGAME_REGISTER_TYPE(LampAction, ActionObject) {
    type.Field("_rb", &LampAction::_rb);
    type.Field("throwDirection", &LampAction::throwDirection);
}
