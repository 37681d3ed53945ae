/*
 * Supplies what the collider kinds share, leaving the solid itself to the virtual ComputeGeometry.
 * GetGeometry feeds that the lossy scale, and AppendWorldTriangles then adds rotation and
 * position. Joining, leaving and destruction go through PhysicsWorld.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

CATGAME_REGISTER_TYPE(Collider, Behaviour) {
    type.Field("isTrigger", &Collider::isTrigger);
    type.Field("friction", &Collider::friction);
    type.Field("bounciness", &Collider::bounciness);
}

Collider::~Collider() {
    if (world != nullptr)
        world->RemoveCollider(*this);
}

Rigidbody* Collider::GetAttachedRigidbody() const {
    if (IsController())
        return nullptr;
    // The nearest body wins, but one that is disabled or inactive is passed over, so the search
    // can end at an enabled body further up.
    for (const Transform* t = &GetTransform(); t != nullptr; t = t->GetParent()) {
        for (Rigidbody* rb : t->GetGameObject().GetComponents<Rigidbody>()) {
            if (rb->IsActiveAndEnabled())
                return rb;
        }
    }
    return nullptr;
}

Quaternion Collider::GetShapeRotation() const {
    return GetTransform().GetRotation();
}

ColliderGeometry Collider::GetGeometry() const {
    return ComputeGeometry(GetTransform().GetLossyScale());
}

void Collider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    const std::size_t first = vertices.size();
    GetGeometry().AppendTriangles(vertices, indices);
    const Transform& transform = GetTransform();
    const Vector3 position = transform.GetPosition();
    // Scale is already in the geometry, so only rotation and position remain. The virtual call
    // keeps a character controller upright on a tilted object.
    const Quaternion rotation = GetShapeRotation();
    // Vertices from earlier calls are already in world space: with 8 on entry, the loop starts at
    // index 8.
    for (std::size_t i = first; i < vertices.size(); ++i)
        vertices[i] = position + rotation * vertices[i];
}

void Collider::JoinWorld(PhysicsWorld& physics) {
    physics.AddCollider(*this);
}

void Collider::LeaveWorld(PhysicsWorld& physics) {
    physics.RemoveCollider(*this);
}

} // namespace engine
