/*
 * Pushes the ball's rigid body along the horizontal direction from the cat to the ball, equally
 * hard whether the cat is near or far.
 */
#include "Scripts/objects/CatBall.h"

#include "Scripts/player/CatPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

void CatBall::Start() {
    rb = GetComponent<Rigidbody>();
}

void CatBall::ActWithObject() {
    const CatPlayer* cat = CatPlayer::Instance.Get();
    Rigidbody* body = rb.Get();
    if (cat == nullptr || body == nullptr)
        return;
    const Vector3 away = GetTransform().GetPosition() - cat->GetTransform().GetPosition();
    // The height is dropped before normalizing, so the impulse keeps its full strength: an offset
    // of (3, 1, 4) becomes (3, 0, 4), then (0.6, 0, 0.8).
    const Vector3 level = Vector3::ProjectOnPlane(away, Vector3::Up()).Normalized();
    body->AddForce(level * force, ForceMode::Impulse);
}

CATGAME_REGISTER_TYPE(CatBall, ActionObject) {
    type.Field("force", &CatBall::force);
}
