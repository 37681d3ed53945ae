#pragma once

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/PhysicsComponent.h"

namespace engine {

class Rigidbody;

/// Base of every collider kind. A collider moves with the nearest Rigidbody on its object or an
/// ancestor (a compound body); without one it is static and follows its transform. A disabled
/// collider, or one on an inactive object, is out of the physics world: no contacts, no queries.
class Collider : public PhysicsComponent {
public:
    ~Collider() override;

    /// A trigger reports overlaps (OnTriggerEnter/Exit) and blocks nothing.
    bool isTrigger = false;
    /// Averaged with the other collider's at a contact.
    float friction = 0.6f;
    float bounciness = 0.0f;

    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value) { isTrigger = value; }
    /// The body this collider moves with: the enabled Rigidbody on its object or its nearest
    /// ancestor with one, on an active object (nullptr when static, and for a character controller).
    Rigidbody* GetAttachedRigidbody() const;
    /// The world rotation its solid takes: its object's (a character controller stays upright).
    virtual Quaternion GetShapeRotation() const;
    /// A character controller's capsule.
    virtual bool IsController() const { return false; }
    /// The solid in this object's frame, the object's lossy scale applied.
    ColliderGeometry GetGeometry() const;
    virtual ColliderGeometry ComputeGeometry(Vector3 lossyScale) const = 0;
    /// Appends the surface as world-space triangles; Cross(v1 - v0, v2 - v0) points out of the
    /// solid, curved surfaces are coarsely tessellated. Indices count from the size of `vertices`
    /// on entry.
    void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const;

protected:
    void JoinWorld(PhysicsWorld& physics) override;
    void LeaveWorld(PhysicsWorld& physics) override;
};

} // namespace engine
