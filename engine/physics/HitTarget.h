#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// The collider a report or a query is about, with its body. Base of the hit and contact records.
struct HitTarget {
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody; ///< the collider's body, if it has one

    /// The collider's own object (nullptr once it is destroyed).
    GameObject* GetGameObject() const;
    /// The body's transform when the collider has a body, else the collider's.
    Transform* GetTransform() const;
};

} // namespace engine
