/*
 * Handles the falling part's contacts: it plays the sound, makes a noise call from the part's
 * position, then freezes the part. Awake gathers the components, and the sandbox flag is read from
 * the Chandelier found through the parents.
 */
#include "Scripts/objects/ChandelierRigidbody.h"

#include "Scripts/objects/Chandelier.h"
#include "Scripts/objects/MischiefNoise.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

void ChandelierRigidbody::Awake() {
    _audio = GetComponent<AudioSource>();
    _chandelier = GetComponentInParent<Chandelier>();
    _meshCollider = GetComponentInChildren<MeshCollider>();
    _rigidbody = GetComponent<Rigidbody>();
}

void ChandelierRigidbody::OnCollisionEnter(const Collision& /*collision*/) {
    if (AudioSource* audio = _audio.Get())
        audio->Play();
    const Chandelier* chandelier = _chandelier.Get();
    // With no Chandelier found, the call is made as outside the sandbox.
    MischiefNoise::Call(GetTransform().GetPosition(), chandelier != nullptr && chandelier->sandbox);
    if (MeshCollider* collider = _meshCollider.Get())
        collider->SetEnabled(false);
    // With its collider off, a dynamic body would fall through the floor, so it is made kinematic
    // too.
    if (Rigidbody* body = _rigidbody.Get())
        body->SetKinematic(true);
}

CATGAME_REGISTER_TYPE(ChandelierRigidbody, engine::Behaviour) {}
