/*
 * Applies a force towards the anchor in each Update while followMagnet is set. Entering the tagged
 * trigger clears the flag, and nothing here sets it again.
 */
#include "Scripts/objects/Magnet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

constexpr float kSamePlace = 1e-5f;

} // namespace

void Magnet::Start() {
    rb = GetComponent<Rigidbody>();
}

void Magnet::Update() {
    if (!followMagnet)
        return;
    Rigidbody* body = rb.Get();
    const GameObject* anchor = magnet.Get();
    if (body == nullptr || anchor == nullptr)
        return;
    const Vector3 towards = anchor->GetTransform().GetPosition() - GetTransform().GetPosition();
    const float distance = towards.Magnitude();
    // At practically zero distance there is no direction to pull in, and the division below would
    // blow up.
    if (distance <= kSamePlace)
        return;
    // Dividing by the distance leaves a unit vector, so the pull is equally strong near and far:
    // an offset of (3, 0, 4) has length 5 and gives (0.6, 0, 0.8) times force.
    body->AddForce(towards / distance * force, ForceMode::Force);
}

void Magnet::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("BoxDropTrigger"))
        followMagnet = false;
}

CATGAME_REGISTER_TYPE(Magnet, engine::Behaviour) {
    type.Field("magnet", &Magnet::magnet);
    type.Field("force", &Magnet::force);
    type.Field("followMagnet", &Magnet::followMagnet);
}
