#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsActor.h"
#include "engine/physics/Pose.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Shared with the module's other Bullet files (Physics.cpp), which declare them themselves so
// that no header of ours names a Bullet type.
namespace bullet {
btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btCollisionWorld& CollisionWorldOf(PhysicsWorld& world);
// Defined beside their components (Collider.cpp, Rigidbody.cpp, Joint.cpp, ContactTracker.cpp).
std::unique_ptr<btCollisionShape> BuildShape(const ColliderGeometry& geometry, bool asHull);
std::unique_ptr<btRigidBody> CreateNativeBody(const Rigidbody& rb, btCollisionShape& shape, bool hasSolids,
                                              const btTransform& start, float friction, float restitution,
                                              Vector3 gravity);
void SetDamping(btRigidBody& native, float drag, float angularDrag, float fixedStep);
void ScanManifolds(btDispatcher& dispatcher, ContactTracker& tracker,
                   const std::function<bool(const btCollisionObject&, int, ContactTracker::Side&)>& sideOf);
std::unique_ptr<btTypedConstraint> BuildConstraint(Joint& joint, btRigidBody& a, Vector3 centerOfMassA, btRigidBody* b,
                                                   Vector3 centerOfMassB);
} // namespace bullet

using bullet::FromBt;
using bullet::ToBt;

namespace {

constexpr std::uint64_t kNeverPlaced = ~std::uint64_t{0};

btTransform MakeTransform(Vector3 position, Quaternion rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return 0.5f * (a->getFriction() + b->getFriction());
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return 0.5f * (a->getRestitution() + b->getRestitution());
}

// One object in the Bullet world and what it stands for.
struct ColliderRecord;

struct Actor : PhysicsActor {
    std::vector<ColliderRecord*> records; // beside `colliders`
    std::unique_ptr<btCollisionObject> object; // a btRigidBody for bodies
    std::unique_ptr<btCompoundShape> compoundShape;
    std::unique_ptr<btEmptyShape> emptyShape;
    bool inWorld = false;
};

struct BodyRecord;

struct ColliderRecord {
    Collider* collider = nullptr;
    std::uint64_t id = 0;
    bool isController = false;
    BodyRecord* body = nullptr;     // the body it moves with
    std::unique_ptr<Actor> actor;   // its own world object when it is not a body's solid
    ColliderGeometry geometry;
    bool hasGeometry = false;
    bool builtAsHull = false;
    bool trigger = false;
    float friction = 0.0f;
    float bounciness = 0.0f;
    int layer = 0;
    std::unique_ptr<btCollisionShape> shape;
    std::uint64_t placedVersion = kNeverPlaced;
    Pose local;                     // a body's solid: its shape's pose in the body's object frame
    bool actorDirty = true;

    bool IsSolidOfBody() const { return body != nullptr && !trigger; }
};

struct BodyRecord {
    Rigidbody* rb = nullptr;
    std::uint64_t id = 0;
    Actor actor;
    std::vector<ColliderRecord*> solids; // in registration order = child index order
    Vector3 centerOfMass;                // in the object's frame
    bool kinematic = false;
    float mass = 1.0f;
    float drag = -1.0f;
    float angularDrag = -1.0f;
    Vector3 gravity;
    std::uint64_t placedVersion = kNeverPlaced;
    Vector3 velocityBefore;
    bool dirty = true;
    int depth = 0;

    btRigidBody* Native() const { return static_cast<btRigidBody*>(actor.object.get()); }
};

struct JointRecord {
    Joint* joint = nullptr;
    BodyRecord* a = nullptr;
    BodyRecord* b = nullptr;
    std::unique_ptr<btTypedConstraint> native;
};

struct PairFilter : btOverlapFilterCallback {
    const std::array<std::uint32_t, 32>* layerMatrix = nullptr;

    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* a = static_cast<const PhysicsActor*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
        const auto* b = static_cast<const PhysicsActor*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
        return a != nullptr && b != nullptr && PhysicsActor::ShouldCollide(*a, *b, *layerMatrix);
    }
};

} // namespace

struct PhysicsWorld::Impl {
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    PairFilter filter;
    std::array<std::uint32_t, 32> layerMatrix{};

    PhysicsWorld* owner = nullptr;
    std::uint64_t nextId = 1;
    std::uint64_t steps = 0;
    float fixedStep = 0.02f;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool topologyDirty = true;
    std::vector<std::unique_ptr<ColliderRecord>> colliders; // registration order
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<JointRecord>> joints;
    std::unordered_map<const Collider*, ColliderRecord*> colliderOf; // lookups only, never iterated
    std::unordered_map<const Rigidbody*, BodyRecord*> bodyOf;
    std::unordered_map<const GameObject*, BodyRecord*> bodyOnObject;
    std::unordered_map<std::uint64_t, ColliderRecord*> colliderById;
    ContactTracker tracker;

    Impl() {
        configuration = std::make_unique<btDefaultCollisionConfiguration>();
        dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
        broadphase = std::make_unique<btDbvtBroadphase>();
        solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                          configuration.get());
        layerMatrix.fill(0xFFFFFFFFu);
        filter.layerMatrix = &layerMatrix;
        world->getPairCache()->setOverlapFilterCallback(&filter);
        world->setGravity(btVector3(0, 0, 0)); // every body gets its own gravity
        gCalculateCombinedFrictionCallback = &AverageFriction;
        gCalculateCombinedRestitutionCallback = &AverageRestitution;
    }

    ~Impl() {
        for (auto& joint : joints) RemoveJointNative(*joint);
        for (auto& body : bodies) RemoveFromWorld(body->actor);
        for (auto& rec : colliders) {
            if (rec->actor) RemoveFromWorld(*rec->actor);
        }
    }

    // --- world membership -------------------------------------------------------------------

    void AddToWorld(Actor& actor) {
        if (actor.inWorld || !actor.object) return;
        if (actor.kind == PhysicsActor::Kind::Body) {
            world->addRigidBody(static_cast<btRigidBody*>(actor.object.get()));
        } else {
            world->addCollisionObject(actor.object.get());
        }
        actor.inWorld = true;
    }

    void RemoveFromWorld(Actor& actor) {
        if (!actor.inWorld) return;
        if (actor.kind == PhysicsActor::Kind::Body) {
            world->removeRigidBody(static_cast<btRigidBody*>(actor.object.get()));
        } else {
            world->removeCollisionObject(actor.object.get());
        }
        actor.inWorld = false;
    }

    // Wakes the bodies touching a collider that moved or left (a floor taken away).
    void Wake(const std::vector<std::uint64_t>& ids) {
        for (std::uint64_t id : ids) {
            auto it = colliderById.find(id);
            if (it != colliderById.end() && it->second->body != nullptr && it->second->body->actor.object) {
                it->second->body->actor.object->activate(true);
            }
        }
    }

    void ForgetPairs(std::uint64_t id) { Wake(tracker.Forget(id)); }

    // --- poses --------------------------------------------------------------------------------

    static Pose ObjectPose(const Component& c) {
        const Transform& t = c.GetTransform();
        return {t.GetPosition(), t.GetRotation()};
    }

    static Pose ShapePose(const ColliderRecord& rec) {
        const Transform& t = rec.collider->GetTransform();
        return {t.GetPosition() + t.GetRotation() * rec.geometry.center, rec.collider->GetShapeRotation()};
    }

    Pose BodyNativePose(const BodyRecord& body) const {
        const Pose object = ObjectPose(*body.rb);
        return {object.position + object.rotation * body.centerOfMass, object.rotation};
    }

    // --- the body a collider moves with ---------------------------------------------------------

    BodyRecord* FindRegisteredBody(const ColliderRecord& rec) const {
        if (rec.isController) return nullptr;
        for (const Transform* t = &rec.collider->GetTransform(); t != nullptr; t = t->GetParent()) {
            auto it = bodyOnObject.find(&t->GetGameObject());
            if (it != bodyOnObject.end()) return it->second;
        }
        return nullptr;
    }

    // A body or actor about to be rebuilt leaves the Bullet world at once, so it never points at
    // a shape that is being replaced.
    void MarkDirty(BodyRecord& body) {
        body.dirty = true;
        for (auto& joint : joints) {
            if (joint->a == &body || joint->b == &body) RemoveJointNative(*joint);
        }
        RemoveFromWorld(body.actor);
    }

    void MarkDirty(ColliderRecord& rec) {
        rec.actorDirty = true;
        if (rec.actor) RemoveFromWorld(*rec.actor);
    }

    void Attach(ColliderRecord& rec, BodyRecord* body) {
        if (rec.body == body) return;
        if (rec.body != nullptr) {
            std::erase(rec.body->solids, &rec);
            MarkDirty(*rec.body);
        }
        rec.body = body;
        MarkDirty(rec);
        if (body != nullptr) MarkDirty(*body);
    }

    // --- syncing components into Bullet ---------------------------------------------------------

    void ReadSettings() {
        if (!Engine::HasCurrent()) return;
        const Settings& settings = Engine::Current().GetSettings();
        const float step = Time::GetFixedDeltaTime();
        fixedStep = step > 0.0f ? step : 0.02f;
        gravity = settings.gravity;
        layerMatrix = settings.layerCollisionMask;
    }

    // Destroyed components are out of the world even before their object is freed. Backwards, as
    // each removal erases its record.
    void PurgeDestroyed() {
        for (std::size_t i = colliders.size(); i-- > 0;) {
            if (colliders[i]->collider->IsDestroyed()) owner->RemoveCollider(*colliders[i]->collider);
        }
        for (std::size_t i = bodies.size(); i-- > 0;) {
            if (bodies[i]->rb->IsDestroyed()) owner->RemoveBody(*bodies[i]->rb);
        }
        for (std::size_t i = joints.size(); i-- > 0;) {
            if (joints[i]->joint->IsDestroyed()) owner->RemoveJoint(*joints[i]->joint);
        }
    }

    void SyncCollider(ColliderRecord& rec) {
        Collider& c = *rec.collider;
        const std::uint64_t version = c.GetTransform().GetWorldVersion();
        if (topologyDirty || version != rec.placedVersion) Attach(rec, FindRegisteredBody(rec));

        const ColliderGeometry geometry = c.GetGeometry();
        const bool trigger = c.isTrigger && !rec.isController;
        const bool asHull = rec.body != nullptr;
        if (!rec.hasGeometry || !(geometry == rec.geometry) || asHull != rec.builtAsHull) {
            MarkDirty(rec);
            if (rec.body != nullptr) MarkDirty(*rec.body);
            rec.geometry = geometry;
            rec.hasGeometry = true;
            rec.builtAsHull = asHull;
            rec.shape = bullet::BuildShape(geometry, asHull);
        }
        if (trigger != rec.trigger) {
            rec.trigger = trigger;
            MarkDirty(rec);
            if (rec.body != nullptr) MarkDirty(*rec.body);
        }
        const int layer = c.GetGameObject().GetLayer();
        if (layer != rec.layer) {
            rec.layer = layer;
            MarkDirty(rec);
        }
        if (c.friction != rec.friction || c.bounciness != rec.bounciness) {
            rec.friction = c.friction;
            rec.bounciness = c.bounciness;
            if (rec.actor && rec.actor->object) {
                rec.actor->object->setFriction(rec.friction);
                rec.actor->object->setRestitution(rec.bounciness);
            }
            if (rec.body != nullptr) MarkDirty(*rec.body);
        }
        if (rec.IsSolidOfBody()) {
            const bool joined = std::find(rec.body->solids.begin(), rec.body->solids.end(), &rec) != rec.body->solids.end();
            if (!joined) {
                rec.body->solids.push_back(&rec);
                MarkDirty(*rec.body);
            }
            if (version != rec.placedVersion || rec.body->dirty) {
                const Pose local = ObjectPose(*rec.body->rb).Inverse() * ShapePose(rec);
                if (!local.NearlyEquals(rec.local)) MarkDirty(*rec.body);
                rec.local = local;
                rec.placedVersion = version;
            }
            if (rec.actor) {
                RemoveFromWorld(*rec.actor);
                rec.actor.reset();
            }
        } else if (rec.body != nullptr) {
            // A trigger riding on a body no longer counts among its solids.
            if (std::find(rec.body->solids.begin(), rec.body->solids.end(), &rec) != rec.body->solids.end()) {
                std::erase(rec.body->solids, &rec);
                MarkDirty(*rec.body);
            }
        }
    }

    void BuildOwnActor(ColliderRecord& rec) {
        if (rec.actor) RemoveFromWorld(*rec.actor);
        auto actor = std::make_unique<Actor>();
        actor->kind = rec.isController ? PhysicsActor::Kind::Controller
                      : rec.trigger    ? PhysicsActor::Kind::Trigger
                                       : PhysicsActor::Kind::Static;
        actor->body = rec.body != nullptr ? rec.body->rb : nullptr;
        actor->colliders = {rec.collider};
        actor->records = {&rec};
        actor->layer = rec.layer;
        actor->object = std::make_unique<btCollisionObject>();
        btCollisionObject& object = *actor->object;
        object.setCollisionShape(rec.shape.get());
        object.setUserPointer(static_cast<PhysicsActor*>(actor.get()));
        object.setFriction(rec.friction);
        object.setRestitution(rec.bounciness);
        int flags = actor->body != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (rec.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object.setCollisionFlags(flags);
        if (actor->kind != PhysicsActor::Kind::Static) object.setActivationState(DISABLE_DEACTIVATION);
        const Pose pose = ShapePose(rec);
        object.setWorldTransform(MakeTransform(pose.position, pose.rotation));
        rec.placedVersion = rec.collider->GetTransform().GetWorldVersion();
        rec.actor = std::move(actor);
        AddToWorld(*rec.actor);
        rec.actorDirty = false;
    }

    void PlaceOwnActor(ColliderRecord& rec, bool force) {
        const std::uint64_t version = rec.collider->GetTransform().GetWorldVersion();
        if (!force && version == rec.placedVersion) return;
        rec.placedVersion = version;
        const Pose pose = ShapePose(rec);
        btCollisionObject& object = *rec.actor->object;
        object.setWorldTransform(MakeTransform(pose.position, pose.rotation));
        world->updateSingleAabb(&object);
        if (rec.actor->kind == PhysicsActor::Kind::Static) Wake(tracker.PartnersOf(rec.id));
    }

    void SyncBodyParameters(BodyRecord& body) {
        Rigidbody& rb = *body.rb;
        const float mass = std::max(rb.mass, 1e-4f);
        const int layer = rb.GetGameObject().GetLayer();
        if (rb.isKinematic != body.kinematic || mass != body.mass || layer != body.actor.layer) MarkDirty(body);
        btRigidBody* native = body.Native();
        if (native == nullptr || body.dirty) return;
        if (rb.drag != body.drag || rb.angularDrag != body.angularDrag) ApplyDamping(body);
        const Vector3 wanted = rb.useGravity ? gravity : Vector3::Zero();
        if (!(wanted == body.gravity)) {
            body.gravity = wanted;
            native->setGravity(ToBt(wanted));
            native->activate(true);
        }
    }

    void ApplyDamping(BodyRecord& body) {
        body.drag = body.rb->drag;
        body.angularDrag = body.rb->angularDrag;
        bullet::SetDamping(*body.Native(), body.drag, body.angularDrag, fixedStep);
    }

    void RebuildBody(BodyRecord& body) {
        MarkDirty(body);
        Rigidbody& rb = *body.rb;
        Vector3 velocity, angular;
        const bool wasDynamic = body.Native() != nullptr && !body.kinematic;
        if (wasDynamic) {
            velocity = FromBt(body.Native()->getLinearVelocity());
            angular = FromBt(body.Native()->getAngularVelocity());
        }
        RemoveFromWorld(body.actor);
        body.actor.object.reset();
        body.actor.compoundShape.reset();
        body.kinematic = rb.isKinematic;
        body.mass = std::max(rb.mass, 1e-4f);
        body.actor.kind = PhysicsActor::Kind::Body;
        body.actor.body = &rb;
        body.actor.dynamic = !body.kinematic;
        body.actor.layer = rb.GetGameObject().GetLayer();
        body.actor.colliders.clear();
        for (ColliderRecord* solid : body.solids) body.actor.colliders.push_back(solid->collider);
        body.actor.records = body.solids;

        // The centre of mass: the solids' centres weighted by their volumes.
        float volume = 0.0f;
        Vector3 weighted;
        for (ColliderRecord* solid : body.solids) {
            const float v = std::max(solid->geometry.Volume(), 1e-9f);
            volume += v;
            weighted += solid->local.position * v;
        }
        body.centerOfMass = volume > 0.0f ? weighted / volume : Vector3::Zero();

        btCollisionShape* shape = nullptr;
        const bool single = body.solids.size() == 1 &&
                            std::fabs(Quaternion::Dot(body.solids[0]->local.rotation, Quaternion::Identity())) > 1.0f - 1e-7f;
        body.actor.compound = !single && !body.solids.empty();
        if (single) {
            shape = body.solids[0]->shape.get();
        } else if (body.solids.empty()) {
            if (!body.actor.emptyShape) body.actor.emptyShape = std::make_unique<btEmptyShape>();
            shape = body.actor.emptyShape.get();
        } else {
            body.actor.compoundShape = std::make_unique<btCompoundShape>(true, static_cast<int>(body.solids.size()));
            for (ColliderRecord* solid : body.solids) {
                const Pose child{solid->local.position - body.centerOfMass, solid->local.rotation};
                body.actor.compoundShape->addChildShape(MakeTransform(child.position, child.rotation),
                                                        solid->shape.get());
            }
            shape = body.actor.compoundShape.get();
        }

        const Pose pose = BodyNativePose(body);
        body.gravity = rb.useGravity ? gravity : Vector3::Zero();
        auto native = bullet::CreateNativeBody(rb, *shape, !body.solids.empty(), MakeTransform(pose.position, pose.rotation),
                                               body.solids.empty() ? 0.6f : body.solids[0]->friction,
                                               body.solids.empty() ? 0.0f : body.solids[0]->bounciness, body.gravity);
        native->setUserPointer(static_cast<PhysicsActor*>(&body.actor));
        if (body.kinematic) {
            rb.pendingForce = Vector3::Zero();
            rb.pendingImpulse = Vector3::Zero();
            rb.pendingVelocity.reset();
            rb.pendingAngularVelocity.reset();
        } else if (wasDynamic) {
            native->setLinearVelocity(ToBt(velocity));
            native->setAngularVelocity(ToBt(angular));
        }
        body.actor.object = std::move(native);
        ApplyDamping(body);
        body.placedVersion = rb.GetTransform().GetWorldVersion();
        for (ColliderRecord* solid : body.solids) solid->placedVersion = solid->collider->GetTransform().GetWorldVersion();
        AddToWorld(body.actor);
        body.dirty = false;
    }

    void PlaceBody(BodyRecord& body) {
        btRigidBody* native = body.Native();
        const std::uint64_t version = body.rb->GetTransform().GetWorldVersion();
        if (!body.kinematic && version == body.placedVersion) return;
        body.placedVersion = version;
        const Pose pose = BodyNativePose(body);
        const btTransform t = MakeTransform(pose.position, pose.rotation);
        if (body.kinematic) {
            native->setWorldTransform(t); // Bullet takes the motion since the last step as its velocity
        } else {
            native->setWorldTransform(t);
            native->setInterpolationWorldTransform(t);
            native->activate(true);
        }
        world->updateSingleAabb(native);
    }

    void Sync() {
        ReadSettings();
        PurgeDestroyed();
        for (auto& rec : colliders) SyncCollider(*rec);
        topologyDirty = false;
        for (auto& body : bodies) {
            SyncBodyParameters(*body);
            if (body->dirty) RebuildBody(*body);
        }
        for (auto& rec : colliders) {
            if (rec->IsSolidOfBody()) continue;
            if (rec->actorDirty || !rec->actor) {
                BuildOwnActor(*rec);
            } else {
                PlaceOwnActor(*rec, false);
            }
        }
        for (auto& body : bodies) {
            Rigidbody& rb = *body->rb;
            btRigidBody* native = body->Native();
            if (!body->kinematic) {
                if (rb.pendingVelocity) native->setLinearVelocity(ToBt(*rb.pendingVelocity));
                if (rb.pendingAngularVelocity) native->setAngularVelocity(ToBt(*rb.pendingAngularVelocity));
                if (rb.pendingVelocity || rb.pendingAngularVelocity) native->activate(true);
            }
            rb.pendingVelocity.reset();
            rb.pendingAngularVelocity.reset();
            PlaceBody(*body);
        }
        for (auto& joint : joints) {
            if (!joint->native) BuildJoint(*joint);
        }
    }

    // --- joints -------------------------------------------------------------------------------

    void RemoveJointNative(JointRecord& joint) {
        if (!joint.native) return;
        world->removeConstraint(joint.native.get());
        joint.native.reset();
    }

    void BuildJoint(JointRecord& rec) {
        Joint& joint = *rec.joint;
        auto findBody = [this](Rigidbody* rb) -> BodyRecord* {
            auto it = bodyOf.find(rb);
            return it != bodyOf.end() && it->second->Native() != nullptr ? it->second : nullptr;
        };
        rec.a = findBody(joint.GetComponent<Rigidbody>());
        Rigidbody* connected = joint.connectedBody.Get();
        rec.b = connected != nullptr ? findBody(connected) : nullptr;
        if (rec.a == nullptr || (connected != nullptr && rec.b == nullptr) || rec.a == rec.b) return;
        btRigidBody& a = *rec.a->Native();
        btRigidBody* b = rec.b != nullptr ? rec.b->Native() : nullptr;
        rec.native = bullet::BuildConstraint(joint, a, rec.a->centerOfMass, b,
                                             rec.b != nullptr ? rec.b->centerOfMass : Vector3::Zero());
        world->addConstraint(rec.native.get(), !joint.enableCollision);
        a.activate(true);
        if (b != nullptr) b->activate(true);
    }

    // --- the step -------------------------------------------------------------------------------

    void ApplyForces() {
        for (auto& body : bodies) {
            Rigidbody& rb = *body->rb;
            btRigidBody* native = body->Native();
            if (body->kinematic) {
                rb.pendingForce = Vector3::Zero();
                rb.pendingImpulse = Vector3::Zero();
                continue;
            }
            if (!(rb.pendingImpulse == Vector3::Zero())) native->applyCentralImpulse(ToBt(rb.pendingImpulse));
            if (!(rb.pendingForce == Vector3::Zero())) native->applyCentralForce(ToBt(rb.pendingForce));
            if (!(rb.pendingImpulse == Vector3::Zero()) || !(rb.pendingForce == Vector3::Zero())) native->activate(true);
            rb.pendingForce = Vector3::Zero();
            rb.pendingImpulse = Vector3::Zero();
            body->velocityBefore = FromBt(native->getLinearVelocity());
        }
    }

    // Dynamic bodies write their poses, parents before children so each child's write stands.
    void WriteBack() {
        std::vector<BodyRecord*> order;
        order.reserve(bodies.size());
        for (auto& body : bodies) {
            if (body->kinematic) continue;
            int depth = 0;
            for (const Transform* t = body->rb->GetTransform().GetParent(); t != nullptr; t = t->GetParent()) ++depth;
            body->depth = depth;
            order.push_back(body.get());
        }
        auto shallower = [](const BodyRecord* a, const BodyRecord* b) { return a->depth < b->depth; };
        if (!std::is_sorted(order.begin(), order.end(), shallower)) std::stable_sort(order.begin(), order.end(), shallower);
        std::vector<BodyRecord*> written;
        for (BodyRecord* body : order) {
            Transform& t = body->rb->GetTransform();
            btRigidBody* native = body->Native();
            // A sleeping body is still written when a parent's write moved it.
            if (!native->isActive() && t.GetWorldVersion() == body->placedVersion) continue;
            const btTransform& w = native->getWorldTransform();
            const Quaternion rotation = FromBt(w.getRotation());
            t.SetPosition(FromBt(w.getOrigin()) - rotation * body->centerOfMass);
            t.SetRotation(rotation);
            written.push_back(body);
        }
        for (BodyRecord* body : written) {
            body->placedVersion = body->rb->GetTransform().GetWorldVersion();
            for (ColliderRecord* solid : body->solids) {
                solid->placedVersion = solid->collider->GetTransform().GetWorldVersion();
            }
        }
    }

    Vector3 VelocityAt(const ColliderRecord* rec) const {
        if (rec == nullptr || rec->body == nullptr || rec->body->Native() == nullptr) return Vector3::Zero();
        const BodyRecord& body = *rec->body;
        return body.kinematic ? FromBt(body.Native()->getLinearVelocity()) : body.velocityBefore;
    }

    ColliderRecord* RecordOf(const Collider* c) const {
        auto it = colliderOf.find(c);
        return it != colliderOf.end() ? it->second : nullptr;
    }

    ColliderRecord* RecordById(std::uint64_t id) const {
        auto it = colliderById.find(id);
        return it != colliderById.end() ? it->second : nullptr;
    }

    ContactTracker::Side SideOf(ColliderRecord& rec) const {
        ContactTracker::Side side;
        side.collider = rec.collider;
        side.body = rec.body != nullptr ? rec.body->rb : nullptr;
        side.id = rec.id;
        side.trigger = rec.trigger;
        side.velocity = VelocityAt(&rec);
        return side;
    }

    static ColliderRecord* RecordAt(const Actor& actor, int index) {
        if (actor.records.empty()) return nullptr;
        if (!actor.compound || index < 0 || index >= static_cast<int>(actor.records.size())) return actor.records.front();
        return actor.records[static_cast<std::size_t>(index)];
    }

    void Simulate(float dt) {
        Sync();
        ApplyForces();
        world->stepSimulation(dt, 0, dt);
        ++steps;
        WriteBack();
        bullet::ScanManifolds(*dispatcher, tracker, [this](const btCollisionObject& object, int index, ContactTracker::Side& side) {
            const auto* actor = static_cast<const Actor*>(static_cast<const PhysicsActor*>(object.getUserPointer()));
            ColliderRecord* rec = actor != nullptr ? RecordAt(*actor, index) : nullptr;
            if (rec != nullptr) side = SideOf(*rec);
            return rec != nullptr;
        });
        for (const ContactTracker::Report& report : tracker.EndStep()) ContactTracker::Deliver(report);
    }
};

struct PhysicsWorldAccess {
    static btCollisionWorld& World(PhysicsWorld& w) { return *w.impl->world; }
    static btRigidBody* Body(PhysicsWorld& w, const Rigidbody& body) {
        auto it = w.impl->bodyOf.find(&body);
        return it != w.impl->bodyOf.end() ? it->second->Native() : nullptr;
    }
};

namespace bullet {
btCollisionWorld& CollisionWorldOf(PhysicsWorld& world) { return PhysicsWorldAccess::World(world); }
btRigidBody* NativeBodyOf(PhysicsWorld& world, const Rigidbody& body) { return PhysicsWorldAccess::Body(world, body); }
} // namespace bullet

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()) { impl->owner = this; }

PhysicsWorld::~PhysicsWorld() {
    // Components may outlive the world (or not): they must not call back into it.
    for (auto& rec : impl->colliders) rec->collider->world = nullptr;
    for (auto& body : impl->bodies) body->rb->world = nullptr;
    for (auto& joint : impl->joints) joint->joint->world = nullptr;
}

void PhysicsWorld::OnPhase(Phase phase, float dt) {
    if (phase == Phase::FixedStep) Simulate(dt);
}

void PhysicsWorld::Simulate(float dt) { impl->Simulate(dt); }

void PhysicsWorld::SyncTransforms() { impl->Sync(); }

std::uint64_t PhysicsWorld::GetStepCount() const { return impl->steps; }

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.world == this) return;
    assert(collider.world == nullptr);
    auto rec = std::make_unique<ColliderRecord>();
    rec->collider = &collider;
    rec->id = impl->nextId++;
    rec->isController = collider.IsController();
    impl->colliderOf[&collider] = rec.get();
    impl->colliderById[rec->id] = rec.get();
    impl->colliders.push_back(std::move(rec));
    impl->topologyDirty = true;
    collider.world = this;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    ColliderRecord* rec = impl->RecordOf(&collider);
    collider.world = nullptr;
    if (rec == nullptr) return;
    impl->Attach(*rec, nullptr);
    if (rec->actor) impl->RemoveFromWorld(*rec->actor);
    impl->ForgetPairs(rec->id);
    impl->colliderOf.erase(&collider);
    impl->colliderById.erase(rec->id);
    std::erase_if(impl->colliders, [rec](const auto& r) { return r.get() == rec; });
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body.world == this) return;
    assert(body.world == nullptr);
    const GameObject* object = &body.GetGameObject();
    if (impl->bodyOnObject.count(object) != 0) {
        Log::Warning("Rigidbody: \"" + object->GetName() + "\" already has a body; the second one is ignored");
        return;
    }
    auto rec = std::make_unique<BodyRecord>();
    rec->rb = &body;
    rec->id = impl->nextId++;
    impl->bodyOf[&body] = rec.get();
    impl->bodyOnObject[object] = rec.get();
    impl->bodies.push_back(std::move(rec));
    impl->topologyDirty = true;
    body.world = this;
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    body.world = nullptr;
    auto it = impl->bodyOf.find(&body);
    if (it == impl->bodyOf.end()) return;
    BodyRecord* rec = it->second;
    for (auto& joint : impl->joints) {
        if (joint->a == rec || joint->b == rec) {
            impl->RemoveJointNative(*joint);
            joint->a = joint->b = nullptr;
        }
    }
    impl->RemoveFromWorld(rec->actor);
    for (auto& c : impl->colliders) {
        if (c->body != rec) continue;
        impl->ForgetPairs(c->id);
        c->body = nullptr;
        c->actorDirty = true;
    }
    impl->bodyOf.erase(it);
    impl->bodyOnObject.erase(&body.GetGameObject());
    std::erase_if(impl->bodies, [rec](const auto& b) { return b.get() == rec; });
    body.pendingForce = Vector3::Zero();
    body.pendingImpulse = Vector3::Zero();
    impl->topologyDirty = true;
}

void PhysicsWorld::AddJoint(Joint& joint) {
    if (joint.world == this) return;
    auto rec = std::make_unique<JointRecord>();
    rec->joint = &joint;
    impl->joints.push_back(std::move(rec));
    joint.world = this;
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    joint.world = nullptr;
    for (auto& rec : impl->joints) {
        if (rec->joint == &joint) impl->RemoveJointNative(*rec);
    }
    std::erase_if(impl->joints, [&joint](const auto& r) { return r->joint == &joint; });
}

bool PhysicsWorld::IsJointActive(const Joint& joint) const {
    for (const auto& rec : impl->joints) {
        if (rec->joint == &joint) return rec->native != nullptr;
    }
    return false;
}

void PhysicsWorld::PlaceController(CharacterController& controller) {
    ColliderRecord* rec = impl->RecordOf(&controller);
    if (rec != nullptr && rec->actor) impl->PlaceOwnActor(*rec, true);
}

} // namespace engine
