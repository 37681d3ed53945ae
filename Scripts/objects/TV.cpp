/*
 * Pushes the set off its stand and handles its landing. The action only moves the body; the noise,
 * the broken model and the report wait for OnCollisionEnter, where isCollided limits them to one
 * contact.
 */
#include "Scripts/objects/TV.h"

#include "Scripts/objects/MischiefNoise.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

void TV::ActWithObject() {
    activated = true;
    if (Rigidbody* body = GetComponent<Rigidbody>()) {
        // Made dynamic first, as an impulse does not move a kinematic body.
        body->SetKinematic(false);
        body->AddForce(GetTransform().GetRight() * kPushImpulse, ForceMode::Impulse);
    }
}

void TV::OnCollisionEnter(const Collision& /*collision*/) {
    // Stands before the check so that later contacts are heard too.
    AudioSource::PlayClipAtPoint(tvFall, GetTransform().GetPosition());
    if (isCollided)
        return;
    isCollided = true;
    MischiefNoise::Call(GetTransform().GetPosition(), sandbox);
    if (GameObject* model = broken.Get())
        model->SetActive(true);
    MischiefNoise::Report("TV");
}

CATGAME_REGISTER_TYPE(TV, ActionObject) {
    type.Field("tvFall", &TV::tvFall);
    type.Field("broken", &TV::broken);
}
