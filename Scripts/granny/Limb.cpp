/*
 * Turns ragdoll contacts into impact sounds. Awake prepares the random source, and each contact
 * must pass a tag test and then a cooldown before a clip plays at the limb's position.
 */
#include "Scripts/granny/Limb.h"

#include "Scripts/granny/GrannyFootsteps.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

CATGAME_REGISTER_TYPE(Limb, engine::Behaviour) {
    type.Field("clips", &Limb::clips);
}

namespace {
constexpr float kSoundPause = 1.0f;
}

void Limb::Awake() {
    soundRandom = GrannyFootsteps::MakeStepRandom();
}

void Limb::OnCollisionEnter(const Collision& collision) {
    Rigidbody* body = collision.rigidbody.Get();
    // A struck collider may sit on a child object, so the tag is read from the object that owns
    // the rigid body when there is one.
    const GameObject* other = body != nullptr ? &body->GetGameObject() : collision.GetGameObject();
    if (other == nullptr || other->CompareTag("Granny") || other->CompareTag("GrannyHead"))
        return;
    const float now = Time::GetTime();
    // Measured from the last sound, not the last contact: after a sound at 5.0 s, contacts before
    // 6.0 s stay silent and do not lengthen the pause.
    if (now < coolDownTime + kSoundPause)
        return;
    GrannyFootsteps::PlayOneOf(clips, GetTransform().GetPosition(), soundRandom);
    coolDownTime = now;
}
