/*
 * Resolves a hit's references to an object or a transform on demand, giving nullptr when nothing
 * is left to point at.
 */
#include "engine/physics/HitTarget.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

GameObject* HitTarget::GetGameObject() const {
    Collider* target = collider.Get();
    return target != nullptr ? &target->GetGameObject() : nullptr;
}

Transform* HitTarget::GetTransform() const {
    // For a compound body this can be an ancestor's transform, whereas GetGameObject stays with
    // the collider.
    if (Rigidbody* body = rigidbody.Get())
        return &body->GetTransform();
    Collider* target = collider.Get();
    return target != nullptr ? &target->GetTransform() : nullptr;
}

} // namespace engine
