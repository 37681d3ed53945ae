#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Defined in PhysicsWorld.cpp; declared here rather than in a header so that no header of ours
// names a Bullet type.
namespace bullet {
btVector3 ToBt(Vector3 v);
} // namespace bullet

namespace {

constexpr float kMinExtent = 1e-4f;
constexpr float kHullMargin = 0.004f;

// A primitive mesh's vertices and triangles, owned by the shape that reads them.
struct MeshStorage {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;

    explicit MeshStorage(const ColliderGeometry& g) {
        std::vector<Vector3> points;
        PrimitiveMeshes::Append(g.mesh, g.meshScale, Vector3::Zero(), points, indices);
        for (Vector3 v : points) vertices.insert(vertices.end(), {v.x, v.y, v.z});
        btIndexedMesh mesh;
        mesh.m_numTriangles = static_cast<int>(indices.size() / 3);
        mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        mesh.m_triangleIndexStride = static_cast<int>(3 * sizeof(int));
        mesh.m_numVertices = static_cast<int>(points.size());
        mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
        mesh.m_vertexStride = static_cast<int>(3 * sizeof(btScalar));
        array.addIndexedMesh(mesh, PHY_INTEGER);
    }
};

class OwnedMeshShape : private MeshStorage, public btBvhTriangleMeshShape {
public:
    explicit OwnedMeshShape(const ColliderGeometry& g) : MeshStorage(g), btBvhTriangleMeshShape(&array, true) {}
};

} // namespace

namespace bullet {

// The Bullet shape of a collider's solid, centred on the geometry's centre. A mesh becomes its
// convex hull on a body (`asHull`) or when the collider asks for it.
std::unique_ptr<btCollisionShape> BuildShape(const ColliderGeometry& g, bool asHull) {
    switch (g.kind) {
    case ColliderShapeKind::Box: {
        const Vector3 h = Vector3::Max(g.halfExtents, Vector3::One() * kMinExtent);
        auto box = std::make_unique<btBoxShape>(ToBt(h));
        // Bullet keeps the margin inside the box; a thin box needs a thinner one.
        box->setMargin(std::min(0.04f, 0.25f * std::min({h.x, h.y, h.z})));
        return box;
    }
    case ColliderShapeKind::Sphere:
        return std::make_unique<btSphereShape>(std::max(g.radius, kMinExtent));
    case ColliderShapeKind::Capsule: {
        const float r = std::max(g.radius, kMinExtent);
        const float segment = 2.0f * g.CapsuleHalfSegment();
        if (segment <= kMinExtent) return std::make_unique<btSphereShape>(r);
        if (g.axis == 0) return std::make_unique<btCapsuleShapeX>(r, segment);
        if (g.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, segment);
        return std::make_unique<btCapsuleShape>(r, segment);
    }
    case ColliderShapeKind::Mesh:
        if (asHull || g.convex) {
            std::vector<Vector3> points;
            std::vector<int> unused;
            PrimitiveMeshes::Append(g.mesh, g.meshScale, Vector3::Zero(), points, unused);
            auto hull = std::make_unique<btConvexHullShape>();
            for (Vector3 p : points) hull->addPoint(ToBt(p), false);
            hull->recalcLocalAabb();
            hull->optimizeConvexHull();
            hull->setMargin(kHullMargin);
            return hull;
        }
        return std::make_unique<OwnedMeshShape>(g);
    }
    return std::make_unique<btSphereShape>(kMinExtent);
}

} // namespace bullet

CATGAME_REGISTER_TYPE(Collider, Behaviour) {
    type.Field("isTrigger", &Collider::isTrigger);
    type.Field("friction", &Collider::friction);
    type.Field("bounciness", &Collider::bounciness);
}

Collider::~Collider() {
    if (world != nullptr) world->RemoveCollider(*this);
}

Rigidbody* Collider::GetAttachedRigidbody() const {
    if (IsController()) return nullptr;
    for (const Transform* t = &GetTransform(); t != nullptr; t = t->GetParent()) {
        for (Rigidbody* rb : t->GetGameObject().GetComponents<Rigidbody>()) {
            if (rb->IsActiveAndEnabled()) return rb;
        }
    }
    return nullptr;
}

Quaternion Collider::GetShapeRotation() const { return GetTransform().GetRotation(); }

ColliderGeometry Collider::GetGeometry() const { return ComputeGeometry(GetTransform().GetLossyScale()); }

void Collider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    const std::size_t first = vertices.size();
    GetGeometry().AppendTriangles(vertices, indices);
    const Transform& transform = GetTransform();
    const Vector3 position = transform.GetPosition();
    const Quaternion rotation = GetShapeRotation();
    for (std::size_t i = first; i < vertices.size(); ++i) vertices[i] = position + rotation * vertices[i];
}

void Collider::JoinWorld(PhysicsWorld& physics) { physics.AddCollider(*this); }

void Collider::LeaveWorld(PhysicsWorld& physics) { physics.RemoveCollider(*this); }

} // namespace engine
