/*
 * Wraps a Bullet dynamics world: builds shapes, colliders, rigid bodies and joints behind opaque
 * handles, steps the world and passes its contacts to a ContactTracker. Colliders and bodies are
 * created outside the world and enter it with Add, while joints enter it on creation. Each
 * object's user pointer holds its PhysicsActor, which the pair filter reads as pairs form and
 * ScanContacts reads after a step. Object and joint handles take themselves out of the world when
 * freed, so they must go before the scene does.
 */
#include "engine/physics/internal/BulletScene.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/PhysicsActor.h"

namespace engine {

// Shared with Physics.cpp, which declares them itself so that no header of ours names a Bullet type.
namespace bullet {
btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
// Only declared here, since its definition needs the complete Impl further down.
btCollisionWorld& CollisionWorldOf(BulletScene& scene);
} // namespace bullet

using bullet::FromBt;
using bullet::ToBt;

namespace {

// Smallest radius or half extent handed to Bullet, so a collider scaled to zero still gets a valid
// shape.
constexpr float kMinExtent = 1e-4f;
constexpr float kHullMargin = 0.004f;

btTransform ToBt(const Pose& pose) {
    return btTransform(ToBt(pose.rotation), ToBt(pose.position));
}

// Replaces Bullet's default, which multiplies the two values: 0.2 against 0.6 gives 0.4 here, not
// 0.12.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return 0.5f * (a->getFriction() + b->getFriction());
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return 0.5f * (a->getRestitution() + b->getRestitution());
}

// Once installed, this decides on pairs in place of Bullet's own group and mask test. An object
// without an actor collides with nothing.
struct PairFilter : btOverlapFilterCallback {
    std::array<std::uint32_t, 32> layerMatrix{};

    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* a = static_cast<const PhysicsActor*>(
            static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
        const auto* b = static_cast<const PhysicsActor*>(
            static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
        return a != nullptr && b != nullptr && PhysicsActor::ShouldCollide(*a, *b, layerMatrix);
    }
};

// A primitive mesh's vertices and triangles, owned by the shape that reads them.
struct MeshStorage {
    // The array keeps raw pointers into both vectors, so neither may grow or be replaced after the
    // constructor.
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;

    explicit MeshStorage(const ColliderGeometry& g) {
        std::vector<Vector3> points;
        PrimitiveMeshes::Append(g.mesh, g.meshScale, Vector3::Zero(), points, indices);
        for (Vector3 v : points)
            vertices.insert(vertices.end(), {v.x, v.y, v.z});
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

// MeshStorage must stay the first base: the Bullet shape builds its tree from the array in its
// constructor, so the array has to be filled before it and outlive it.
class OwnedMeshShape : private MeshStorage, public btBvhTriangleMeshShape {
public:
    explicit OwnedMeshShape(const ColliderGeometry& g)
        : MeshStorage(g), btBvhTriangleMeshShape(&array, true) {}
};

// Sizes are clamped to kMinExtent, and asHull forces a mesh to its convex hull even when the
// geometry is not marked convex.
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
        // Bullet measures a capsule between the centres of its hemispheres, not end to end: height
        // 2 with radius 0.5 is a segment of 1. With almost no segment left, a sphere does the job.
        const float segment = 2.0f * g.CapsuleHalfSegment();
        if (segment <= kMinExtent)
            return std::make_unique<btSphereShape>(r);
        if (g.axis == 0)
            return std::make_unique<btCapsuleShapeX>(r, segment);
        if (g.axis == 2)
            return std::make_unique<btCapsuleShapeZ>(r, segment);
        // Bullet's plain capsule runs along y, the remaining axis.
        return std::make_unique<btCapsuleShape>(r, segment);
    }
    case ColliderShapeKind::Mesh:
        if (asHull || g.convex) {
            std::vector<Vector3> points;
            std::vector<int> unused;
            PrimitiveMeshes::Append(g.mesh, g.meshScale, Vector3::Zero(), points, unused);
            auto hull = std::make_unique<btConvexHullShape>();
            for (Vector3 p : points)
                hull->addPoint(ToBt(p), false);
            // The points were added without updating the bounds, so they are computed once here
            // instead of per point.
            hull->recalcLocalAabb();
            hull->optimizeConvexHull();
            hull->setMargin(kHullMargin);
            return hull;
        }
        return std::make_unique<OwnedMeshShape>(g);
    }
    // Reached only by a kind with no case above; callers still get a shape, never null.
    return std::make_unique<btSphereShape>(kMinExtent);
}

} // namespace

struct BulletScene::Shape {
    std::unique_ptr<btCollisionShape> shape;
};

// The world pointer doubles as the record of whether the object has been added, which Add, Remove,
// Place and the deleter rely on. The body flag guards the cast in Body().
struct BulletScene::Object {
    std::unique_ptr<btCollisionObject> object; // a btRigidBody for bodies
    btDiscreteDynamicsWorld* world = nullptr;  // while in it
    bool body = false;

    btRigidBody* Body() const { return body ? static_cast<btRigidBody*>(object.get()) : nullptr; }
};

struct BulletScene::Constraint {
    std::unique_ptr<btTypedConstraint> constraint;
    btDiscreteDynamicsWorld* world = nullptr;
};

void BulletScene::ShapeDeleter::operator()(Shape* shape) const {
    delete shape;
}

// The Bullet world holds raw pointers to its objects, so the object leaves it before its memory
// goes.
void BulletScene::ObjectDeleter::operator()(Object* object) const {
    if (object->world != nullptr) {
        if (btRigidBody* body = object->Body()) {
            object->world->removeRigidBody(body);
        } else {
            object->world->removeCollisionObject(object->object.get());
        }
    }
    delete object;
}

// Removing a constraint also touches the bodies it links, so a joint must be freed before them.
void BulletScene::ConstraintDeleter::operator()(Constraint* constraint) const {
    if (constraint->world != nullptr)
        constraint->world->removeConstraint(constraint->constraint.get());
    delete constraint;
}

// Bullet's default pools hold 4,096 contact manifolds and algorithms, several megabytes written
// through at start-up; a house needs a few hundred, and past the pool Bullet allocates as it goes.
static btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

// Member order matters: the world is built from the dispatcher, broadphase, solver and
// configuration above it, and is destroyed before them.
struct BulletScene::Impl {
    PairFilter filter; // before the world, which points at it
    btDefaultCollisionConfiguration configuration{SmallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<ContactTracker::Point> batch; // ScanContacts' points of one pair, kept for its room
};

struct BulletSceneAccess {
    static btCollisionWorld& World(BulletScene& scene) { return scene.impl->world; }
};

namespace bullet {
btCollisionWorld& CollisionWorldOf(BulletScene& scene) {
    return BulletSceneAccess::World(scene);
}
} // namespace bullet

BulletScene::BulletScene() : impl(std::make_unique<Impl>()) {
    // All bits set lets every layer meet every other until SetLayerMatrix is called.
    impl->filter.layerMatrix.fill(0xFFFFFFFFu);
    impl->world.getPairCache()->setOverlapFilterCallback(&impl->filter);
    impl->world.setGravity(btVector3(0, 0, 0)); // every body has its own gravity
    // These two hooks are Bullet globals, so they apply to all Bullet worlds in the process. They
    // take effect only for contacts whose objects ask for the material callback or for every new
    // contact, as Bullet's manifold code combines them.
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
}

BulletScene::~BulletScene() = default;

// Bullet asks the filter as pairs form, so the new matrix governs pairs formed from now on.
void BulletScene::SetLayerMatrix(const std::array<std::uint32_t, 32>& matrix) {
    impl->filter.layerMatrix = matrix;
}

BulletScene::ShapePtr BulletScene::CreateShape(const ColliderGeometry& geometry, bool asHull) {
    return ShapePtr(new Shape{BuildShape(geometry, asHull)});
}

// Child i is parts[i]. The compound does not own its children: the part shapes must outlive it.
BulletScene::ShapePtr BulletScene::CreateCompound(const std::vector<std::pair<const Shape*, Pose>>& parts) {
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
    for (const auto& [part, pose] : parts)
        compound->addChildShape(ToBt(pose), part->shape.get());
    return ShapePtr(new Shape{std::move(compound)});
}

// For an object that touches nothing but still needs a shape in Bullet.
BulletScene::ShapePtr BulletScene::CreateEmpty() {
    return ShapePtr(new Shape{std::make_unique<btEmptyShape>()});
}

// The result is not yet in the world. Bullet keeps plain pointers to the shape and the actor, so
// both must outlive the object.
BulletScene::ObjectPtr BulletScene::CreateCollider(const Shape& shape, const PhysicsActor& actor, Pose pose,
                                                   float friction, float restitution) {
    ObjectPtr object(new Object{std::make_unique<btCollisionObject>(), nullptr, false});
    btCollisionObject& o = *object->object;
    o.setCollisionShape(shape.shape.get());
    o.setUserPointer(const_cast<PhysicsActor*>(&actor));
    o.setFriction(friction);
    o.setRestitution(restitution);
    // A collider that belongs to a body moves with it and is therefore kinematic; one without a
    // body is static.
    int flags =
        actor.body != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // Bullet still finds contacts for a trigger but the solver does not push on them.
    if (actor.kind == PhysicsActor::Kind::Trigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    // Bullet skips pairs in which neither side is active, so anything but a static collider is
    // kept active to go on reporting contacts with sleeping bodies.
    if (actor.kind != PhysicsActor::Kind::Static)
        o.setActivationState(DISABLE_DEACTIVATION);
    o.setWorldTransform(ToBt(pose));
    return object;
}

BulletScene::ObjectPtr BulletScene::CreateBody(const Shape& shape, const PhysicsActor& actor, Pose pose,
                                               const BodySettings& settings) {
    // Bullet takes mass 0 as immovable, which suits a kinematic body; the lower bound keeps a
    // dynamic body with mass 0 dynamic.
    const float mass = settings.kinematic ? 0.0f : std::max(settings.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (!settings.kinematic) {
        if (settings.hasSolids) {
            shape.shape->calculateLocalInertia(mass, inertia);
        } else {
            // With no solids there is no shape to derive the inertia from, and zero inertia would
            // stop the body from turning. Mass 5 gives 0.5 about each axis.
            inertia = btVector3(1, 1, 1) * (0.1f * mass);
        }
    }
    // No motion state is given: poses are read straight from the world transform by GetPose.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.shape.get(), inertia);
    info.m_startWorldTransform = ToBt(pose);
    info.m_friction = settings.friction;
    info.m_restitution = settings.restitution;
    info.m_linearSleepingThreshold = 0.1f;
    info.m_angularSleepingThreshold = 0.1f;
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(const_cast<PhysicsActor*>(&actor));
    // Must be set before the body is added, or addRigidBody would replace its gravity with the
    // world's, which is zero.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(ToBt(settings.gravity));
    if (settings.kinematic) {
        // Mass 0 made Bullet mark the body static; that flag has to go, as the body is to be moved
        // by its poses.
        body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
    }
    ObjectPtr object(new Object{std::move(body), nullptr, true});
    SetDamping(*object, settings.drag, settings.angularDrag, settings.fixedStep);
    return object;
}

// Adding twice does nothing, so callers need not track whether the object is in.
void BulletScene::Add(Object& object) {
    if (object.world != nullptr)
        return;
    if (btRigidBody* body = object.Body()) {
        impl->world.addRigidBody(body);
    } else {
        impl->world.addCollisionObject(object.object.get());
    }
    object.world = &impl->world;
}

// The object stays alive and can be added again.
void BulletScene::Remove(Object& object) {
    if (object.world == nullptr)
        return;
    if (btRigidBody* body = object.Body()) {
        impl->world.removeRigidBody(body);
    } else {
        impl->world.removeCollisionObject(object.object.get());
    }
    object.world = nullptr;
}

void BulletScene::Place(Object& object, Pose pose) {
    const btTransform t = ToBt(pose);
    btCollisionObject& o = *object.object;
    // A kinematic body keeps its previous pose: Bullet takes the motion since the last step as its velocity.
    o.setWorldTransform(t);
    // A dynamic body is teleported: its interpolation pose jumps along with it, and it wakes so
    // that it reacts to its new surroundings.
    if (object.body && !o.isKinematicObject()) {
        o.setInterpolationWorldTransform(t);
        o.activate(true);
    }
    // Refreshes the broadphase bounds now, so queries made before the next step find the object at
    // its new place.
    if (object.world != nullptr)
        impl->world.updateSingleAabb(&o);
}

Pose BulletScene::GetPose(const Object& object) {
    const btTransform& t = object.object->getWorldTransform();
    return {FromBt(t.getOrigin()), FromBt(t.getRotation())};
}

bool BulletScene::IsKinematic(const Object& object) {
    return object.object->isKinematicObject();
}
// A body that is about to fall asleep still counts as awake.
bool BulletScene::IsAwake(const Object& object) {
    return object.object->isActive();
}
bool BulletScene::IsSleeping(const Object& object) {
    return object.object->getActivationState() == ISLAND_SLEEPING;
}
void BulletScene::Wake(Object& object) {
    object.object->activate(true);
}

// Clears the velocities so that the old motion does not resume on waking. Bullet ignores the state
// change on objects with deactivation disabled, so kinematic bodies stay active.
void BulletScene::Sleep(Object& object) {
    if (btRigidBody* body = object.Body()) {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
    }
    object.object->setActivationState(ISLAND_SLEEPING);
}

Vector3 BulletScene::GetVelocity(const Object& object) {
    return object.body ? FromBt(object.Body()->getLinearVelocity()) : Vector3::Zero();
}

// Neither this nor the impulse, force and gravity calls below wake the body; Wake does that. On a
// plain collider they do nothing.
void BulletScene::SetVelocity(Object& object, Vector3 velocity) {
    if (btRigidBody* body = object.Body())
        body->setLinearVelocity(ToBt(velocity));
}

Vector3 BulletScene::GetAngularVelocity(const Object& object) {
    return object.body ? FromBt(object.Body()->getAngularVelocity()) : Vector3::Zero();
}

void BulletScene::SetAngularVelocity(Object& object, Vector3 angularVelocity) {
    if (btRigidBody* body = object.Body())
        body->setAngularVelocity(ToBt(angularVelocity));
}

void BulletScene::ApplyImpulse(Object& object, Vector3 impulse) {
    if (btRigidBody* body = object.Body())
        body->applyCentralImpulse(ToBt(impulse));
}

// Bullet adds up forces until the next step and then clears them, so a lasting force must be
// applied before each step.
void BulletScene::ApplyForce(Object& object, Vector3 force) {
    if (btRigidBody* body = object.Body())
        body->applyCentralForce(ToBt(force));
}

// Takes an acceleration; Bullet multiplies it by the mass itself.
void BulletScene::SetGravity(Object& object, Vector3 gravity) {
    if (btRigidBody* body = object.Body())
        body->setGravity(ToBt(gravity));
}

// Drag d should scale the velocity by 1 / (1 + d * step) in each step, so the factor is raised to
// 1 / step to cancel Bullet's power of dt. Drag 1 at step 0.02 gives 0.980 per step and a Bullet
// damping of about 0.63. The result holds only for this step length, which must be above zero.
void BulletScene::SetDamping(Object& object, float drag, float angularDrag, float fixedStep) {
    btRigidBody* body = object.Body();
    if (body == nullptr)
        return;
    // Bullet's damping d slows a body by (1 - d)^dt.
    auto toBullet = [fixedStep](float d) {
        if (d <= 0.0f)
            return 0.0f;
        const float perStep = 1.0f / (1.0f + d * fixedStep);
        return std::clamp(1.0f - std::pow(perStep, 1.0f / fixedStep), 0.0f, 1.0f);
    };
    body->setDamping(toBullet(drag), toBullet(angularDrag));
}

void BulletScene::SetMaterial(Object& object, float friction, float restitution) {
    object.object->setFriction(friction);
    object.object->setRestitution(restitution);
}

// Object a must be a rigid body. With no b, or a b that is not a rigid body, the joint ties a to
// the world and frameInB goes unused.
BulletScene::ConstraintPtr BulletScene::CreateConstraint(const JointSettings& s, Object& a, Object* b) {
    btRigidBody& ra = *a.Body();
    btRigidBody* rb = b != nullptr ? b->Body() : nullptr;
    const btTransform fa = ToBt(s.frameInA);
    const btTransform fb = ToBt(s.frameInB);
    std::unique_ptr<btTypedConstraint> native;
    switch (s.kind) {
    case JointSettings::Kind::Hinge: {
        // Bullet hinges turn about the frame's z: carry our x there.
        const btTransform turn(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
        auto hinge = rb != nullptr ? std::make_unique<btHingeConstraint>(ra, *rb, fa * turn, fb * turn)
                                   : std::make_unique<btHingeConstraint>(ra, fa * turn);
        // Without limits set, a Bullet hinge turns freely.
        if (s.useLimits)
            hinge->setLimit(s.minAngle * Mathf::kDeg2Rad, s.maxAngle * Mathf::kDeg2Rad);
        native = std::move(hinge);
        break;
    }
    case JointSettings::Kind::ConeTwist: {
        auto cone = rb != nullptr ? std::make_unique<btConeTwistConstraint>(ra, *rb, fa, fb)
                                  : std::make_unique<btConeTwistConstraint>(ra, fa);
        // Bullet's swing span 1 turns about the frame's z, span 2 about its y.
        cone->setLimit(s.swing2Limit * Mathf::kDeg2Rad, s.swing1Limit * Mathf::kDeg2Rad,
                       s.twistLimit * Mathf::kDeg2Rad);
        native = std::move(cone);
        break;
    }
    // Only the anchor points matter here; the frames' rotations are ignored.
    case JointSettings::Kind::Ball:
        native = rb != nullptr
                     ? std::make_unique<btPoint2PointConstraint>(ra, *rb, fa.getOrigin(), fb.getOrigin())
                     : std::make_unique<btPoint2PointConstraint>(ra, fa.getOrigin());
        break;
    }
    // Bullet's flag turns collisions between the linked bodies off, hence the negation.
    impl->world.addConstraint(native.get(), !s.enableCollision);
    // Sleeping bodies would not respond to the new joint.
    ra.activate(true);
    if (rb != nullptr)
        rb->activate(true);
    return ConstraintPtr(new Constraint{std::move(native), &impl->world});
}

// Zero substeps makes Bullet advance once by exactly dt, with no time carried over or poses
// interpolated; a fixed rate is up to the caller.
void BulletScene::Step(float dt) {
    impl->world.stepSimulation(dt, 0, dt);
}

// Meant to run after Step. Splits each manifold's points into runs that share the same two
// colliders and hands each run to the tracker. sideOf turns an actor and a child index into a
// side; returning false drops the point.
void BulletScene::ScanContacts(
    ContactTracker& tracker,
    const std::function<bool(const PhysicsActor&, int, ContactTracker::Side&)>& sideOf) const {
    std::vector<ContactTracker::Point>& batch = impl->batch;
    batch.clear();
    ContactTracker::Side a, b, pa, pb;
    const int manifolds = impl->dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = impl->dispatcher.getManifoldByIndexInternal(m);
        // Bullet keeps manifolds for pairs that are merely close, with no points in them.
        if (manifold->getNumContacts() == 0)
            continue;
        const btCollisionObject& o0 = *manifold->getBody0();
        const btCollisionObject& o1 = *manifold->getBody1();
        const auto* actor0 = static_cast<const PhysicsActor*>(o0.getUserPointer());
        const auto* actor1 = static_cast<const PhysicsActor*>(o1.getUserPointer());
        if (actor0 == nullptr || actor1 == nullptr)
            continue;
        // One pair of colliders: a lasting touch needs no more than a mark.
        if (!actor0->compound && !actor1->compound && actor0->soleId != 0 && actor1->soleId != 0 &&
            tracker.StillTouching(actor0->soleId, actor1->soleId)) {
            continue;
        }
        bool open = false;
        // Hands over the current run, if it has points, and starts afresh.
        auto flush = [&] {
            if (open && !batch.empty())
                tracker.AddPoints(a, b, batch.data(), batch.size());
            batch.clear();
            open = false;
        };
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (!sideOf(*actor0, point.m_index0, pa) || !sideOf(*actor1, point.m_index1, pb))
                continue;
            // A change of either id ends the run: points with ids (7, 9), (7, 9), (7, 12) make two
            // AddPoints calls, of two points and one.
            if (!open || pa.id != a.id || pb.id != b.id) {
                flush();
                a = pa;
                b = pb;
                open = true;
            }
            // Measured at the poses after the step; a point the solver pushed on touched during it
            // (a ball that bounced off).
            const btVector3 onA = o0.getWorldTransform() * point.m_localPointA;
            const btVector3 onB = o1.getWorldTransform() * point.m_localPointB;
            // Signed gap along the normal, which points from B towards A: positive when apart,
            // negative when overlapping.
            btScalar distance = (onA - onB).dot(point.m_normalWorldOnB);
            if (point.getAppliedImpulse() > 0)
                distance = std::min<btScalar>(distance, 0);
            batch.push_back({distance, FromBt((onA + onB) * 0.5f), FromBt(point.m_normalWorldOnB)});
        }
        // The last run has no following point to end it.
        flush();
    }
}

} // namespace engine
