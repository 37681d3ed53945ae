/*
 * Mirrors colliders, bodies and joints into a Bullet scene, steps it and writes the results back
 * to the transforms. Registering a component only makes a record; a later sync compares the
 * records with their components, rebuilds what changed and places what moved. A step runs sync,
 * forces, Bullet, write-back, contact scan and reports, in that order. The world version of a
 * transform, kept in a record as `placedVersion`, tells whether it moved, while global counts of
 * moves, parent changes and deaths let a query skip work. The lists in `Impl` own the records; the
 * maps hold plain pointers to them.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <chrono>
#include <cmath>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/internal/BulletScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/internal/ContactTracker.h"
#include "engine/physics/internal/Ticks.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsActor.h"
#include "engine/physics/Pose.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

// All bits set, so a new record differs from its transform's version and counts as moved.
constexpr std::uint64_t kNeverPlaced = ~std::uint64_t{0};

struct ColliderRecord;

// One object in the Bullet world and what it stands for.
struct Actor : PhysicsActor {
    std::vector<ColliderRecord*> records; // beside `colliders`
    // Members are destroyed in reverse order, so the shape must be declared before the object that
    // uses it. `ColliderRecord` keeps `shape` ahead of `actor` for the same reason.
    BulletScene::ShapePtr ownShape;       // a body's compound or empty shape (outlives the object)
    BulletScene::ObjectPtr object;
};

struct BodyRecord;

// The fields a collider's solid is built from, besides its transform, as plain values: while
// they and the transform stand, so does the solid, and its geometry need not be worked out again.
struct ShapeFields {
    enum class Kind : std::uint8_t { Other, Box, Sphere, Capsule, Mesh, Controller };
    Kind kind = Kind::Other; // Other: not known here, always worked out
    // Places a kind does not fill stay zero: a sphere sets four and leaves two, so stale values
    // cannot upset the comparison.
    std::array<float, 6> numbers{};
    int choice = 0;

    // Floats are compared exactly. A NaN field does not equal itself, so a collider holding one is
    // looked at again in each full sync.
    bool operator==(const ShapeFields&) const = default;

    // Exactly these kinds: one derived from them may build its solid from fields of its own.
    static Kind KindOf(const Collider& c) {
        // `typeid` on a reference gives the dynamic type, whereas a `dynamic_cast` would accept
        // derived classes too.
        const std::type_info& type = typeid(c);
        if (type == typeid(CharacterController))
            return Kind::Controller;
        if (type == typeid(BoxCollider))
            return Kind::Box;
        if (type == typeid(SphereCollider))
            return Kind::Sphere;
        if (type == typeid(CapsuleCollider))
            return Kind::Capsule;
        if (type == typeid(MeshCollider))
            return Kind::Mesh;
        return Kind::Other;
    }

    // `kind` must be what KindOf gave for this same collider, as the static_casts below check
    // nothing. For `Other` the result is the same for all colliders, so it must not be used to
    // tell that nothing changed.
    static ShapeFields Read(const Collider& c, Kind kind) {
        ShapeFields f;
        f.kind = kind;
        switch (kind) {
        case Kind::Box: {
            const auto& box = static_cast<const BoxCollider&>(c);
            f.numbers = {box.center.x, box.center.y, box.center.z, box.size.x, box.size.y, box.size.z};
            break;
        }
        case Kind::Sphere: {
            const auto& sphere = static_cast<const SphereCollider&>(c);
            f.numbers = {sphere.center.x, sphere.center.y, sphere.center.z, sphere.radius};
            break;
        }
        case Kind::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(c);
            f.numbers = {capsule.center.x, capsule.center.y, capsule.center.z, capsule.radius,
                         capsule.height};
            f.choice = static_cast<int>(capsule.direction);
            break;
        }
        case Kind::Controller: {
            const auto& controller = static_cast<const CharacterController&>(c);
            f.numbers = {controller.center.x, controller.center.y, controller.center.z, controller.radius,
                         controller.height};
            break;
        }
        case Kind::Mesh: {
            const auto& mesh = static_cast<const MeshCollider&>(c);
            // Packs two fields into one number without clashes: mesh value 7 gives 15 when convex
            // and 14 when not.
            f.choice = static_cast<int>(mesh.mesh) * 2 + (mesh.convex ? 1 : 0);
            break;
        }
        case Kind::Other:
            break;
        }
        return f;
    }
};

// Holds the values a collider was last synced with, for SyncCollider to compare with the live
// ones. It reaches Bullet in one of two ways: its shape becomes part of its body's shape, or it
// gets an `actor` of its own.
struct ColliderRecord {
    Collider* collider = nullptr;
    const Transform* transform = nullptr; // the collider's, kept for the quick checks
    const GameObject* object = nullptr;
    // Counted up from 1 and not reused, which leaves 0 free to mean "no single collider" in
    // `soleId`.
    std::uint64_t id = 0;
    bool isController = false;
    BodyRecord* body = nullptr;   // the body it moves with
    BulletScene::ShapePtr shape;  // outlives the actor that uses it
    std::unique_ptr<Actor> actor; // its own world object when it is not a body's solid
    ColliderGeometry geometry;
    ShapeFields fields; // what `geometry` was worked out from
    bool hasGeometry = false;
    // Follows from having a body, riding triggers included. It is compared on its own because the
    // same geometry needs another shape when the collider joins or leaves a body.
    bool builtAsHull = false;
    bool trigger = false;
    float friction = 0.0f;
    float bounciness = 0.0f;
    int layer = 0;
    std::uint64_t placedVersion = kNeverPlaced;
    Pose local; // a body's solid: its shape's pose in the body's object frame
    bool actorDirty = true;

    // True means the collider has no world object of its own after a sync. Static colliders,
    // controllers and triggers, even riding ones, have one.
    bool IsSolidOfBody() const { return body != nullptr && !trigger; }
};

// Pairs a Rigidbody with its Bullet object and the parameters that object was last given. The
// record must keep its address, because the object is created with a reference to `actor` inside
// it; the list therefore holds it by pointer.
struct BodyRecord {
    Rigidbody* rb = nullptr;
    const Transform* transform = nullptr; // the body's, kept for the quick checks
    Actor actor;
    std::vector<ColliderRecord*> solids; // in registration order = child index order
    Vector3 centerOfMass;                // in the object's frame
    bool kinematic = false;
    float mass = 1.0f;
    float drag = -1.0f;
    float angularDrag = -1.0f;
    Vector3 gravity;
    std::uint64_t placedVersion = kNeverPlaced;
    // Taken after the step's pushes and before Bullet runs. Contacts report this one, since the
    // velocity after the step already contains the response to the hit.
    Vector3 velocityBefore;
    bool dirty = true;
    int depth = 0;

    // Null until the first RebuildBody.
    BulletScene::Object* Native() const { return actor.object.get(); }
};

// While `native` is null, each sync tries to build the constraint again. A null `b` beside a live
// constraint means the joint is tied to the world rather than to a second body.
struct JointRecord {
    Joint* joint = nullptr;
    BodyRecord* a = nullptr;
    BodyRecord* b = nullptr;
    bool warned = false;
    BulletScene::ConstraintPtr native;
};

// Scale is left out on purpose: it goes into the collider's geometry through ComputeGeometry
// instead.
Pose ObjectPose(const Component& c) {
    const Transform& t = c.GetTransform();
    return {t.GetPosition(), t.GetRotation()};
}

// Needs an up-to-date `geometry`, whose centre is turned but not scaled here. With centre (0, 1,
// 0), an object at (5, 0, 0) turned 180 degrees about z has its shape at (5, -1, 0).
Pose ShapePose(const ColliderRecord& rec) {
    const Transform& t = rec.collider->GetTransform();
    return {t.GetPosition() + t.GetRotation() * rec.geometry.center, rec.collider->GetShapeRotation()};
}

// Bullet keeps a body's origin at its centre of mass, so the object's pose is shifted there. An
// unturned object at (0, 2, 0) with its centre at (0, 0.5, 0) gives (0, 2.5, 0). WriteBack does
// the reverse.
Pose BodyNativePose(const BodyRecord& body) {
    return ObjectPose(*body.rb) * Pose{body.centerOfMass, Quaternion()};
}

// Follows the same rule as PhysicsActor::ColliderAt, so both name the same collider: outside a
// compound, or with an index out of range, the first one stands in, and null comes back only when
// there are none.
ColliderRecord* RecordAt(const Actor& actor, int index) {
    if (actor.records.empty())
        return nullptr;
    if (!actor.compound || index < 0 || index >= static_cast<int>(actor.records.size()))
        return actor.records.front();
    return actor.records[static_cast<std::size_t>(index)];
}

} // namespace

// Owns the scene and the records. Changes to components are not pushed into Bullet as they happen,
// apart from PlaceController; they raise flags or counts here, and the next sync acts on them.
struct PhysicsWorld::Impl {
    BulletScene scene; // first, so that it goes last
    PhysicsWorld* owner = nullptr;
    std::uint64_t nextId = 1;
    std::uint64_t steps = 0;
    float fixedStep = 0.02f;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    // Raised when a collider or body joins or a body leaves. It turns the next sync into a full
    // one in which colliders look for their body again.
    bool topologyDirty = true;
    // Some transform changed its parent since the last sync: a moved collider may ride on another body.
    bool parentsChanged = true;
    std::uint64_t syncedParentChanges = 0;
    // The bodies' depths in the hierarchy, for the order of the write-back, and when they were counted.
    bool depthsStale = true;
    std::uint64_t depthsAt = 0;
    std::vector<BodyRecord*> writeOrder; // kept between steps for their room
    std::vector<BodyRecord*> writtenBodies;
    std::vector<ColliderRecord*> looked; // by the sync under way
    // Whether the Bullet world may lag behind the components, and what it was last synced with.
    bool stale = true;
    std::uint64_t syncedMoves = 0;
    // Every move up to this count is placed in the world already (the write-back's own): only
    // the layers written meanwhile are left to look at.
    std::uint64_t placedMoves = 0;
    int syncedFrame = -1;
    // Nothing marked dead since this count was taken is still in the world.
    static constexpr std::uint64_t kNeverPurged = ~std::uint64_t{0};
    std::uint64_t purgedDeaths = kNeverPurged;
    std::vector<std::unique_ptr<ColliderRecord>> colliders; // registration order
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<JointRecord>> joints;
    std::unordered_map<const Collider*, ColliderRecord*> colliderOf; // lookups only, never iterated
    std::unordered_map<const Rigidbody*, BodyRecord*> bodyOf;
    std::unordered_map<const GameObject*, BodyRecord*> bodyOnObject;
    std::unordered_map<std::uint64_t, ColliderRecord*> colliderById;
    ContactTracker tracker;
    Timing timing;

    ~Impl() {
        joints.clear(); // constraints before the bodies they tie
        // Bodies go before the collider records too: a body with a single solid may use that
        // record's shape directly.
        bodies.clear();
    }

    ColliderRecord* RecordOf(const Collider* c) const {
        auto it = colliderOf.find(c);
        return it != colliderOf.end() ? it->second : nullptr;
    }

    // Wakes the bodies touching colliders that moved or left (a floor taken away).
    void Wake(const std::vector<std::uint64_t>& ids) {
        // An id that is no longer registered, or whose collider has no body with a Bullet object,
        // is passed over.
        for (std::uint64_t id : ids) {
            auto it = colliderById.find(id);
            if (it != colliderById.end() && it->second->body != nullptr &&
                it->second->body->Native() != nullptr) {
                BulletScene::Wake(*it->second->body->Native());
            }
        }
    }

    // The collider's pairs are dropped and the bodies that were touching it are woken, or a crate
    // asleep on a removed floor would stay in the air.
    void ForgetPairs(std::uint64_t id) { Wake(tracker.Forget(id)); }

    // --- the body a collider moves with -------------------------------------------------------

    BodyRecord* FindRegisteredBody(const ColliderRecord& rec) const {
        // A controller keeps its own actor even when its object sits under a body.
        if (rec.isController)
            return nullptr;
        // The climb starts at the collider's own object, so the nearest body wins: with bodies on
        // both a car and its wheel, a collider on the wheel goes to the wheel.
        for (const Transform* t = &rec.collider->GetTransform(); t != nullptr; t = t->GetParent()) {
            auto it = bodyOnObject.find(&t->GetGameObject());
            if (it != bodyOnObject.end())
                return it->second;
        }
        return nullptr;
    }

    // A body or actor about to be rebuilt leaves the Bullet world at once, so it never points at
    // a shape that is being replaced.
    void MarkDirty(BodyRecord& body) {
        body.dirty = true;
        stale = true;
        // A constraint refers to the body's object, which RebuildBody destroys, so it has to go
        // first. Clearing `native` is also what makes the last loop of Sync build it again.
        for (auto& joint : joints) {
            if (joint->a == &body || joint->b == &body)
                joint->native.reset();
        }
        if (body.Native() != nullptr)
            scene.Remove(*body.Native());
    }

    // The actor stays allocated, merely out of the Bullet world, until BuildOwnActor replaces it
    // or SyncCollider drops it because the collider became a body's solid.
    void MarkDirty(ColliderRecord& rec) {
        rec.actorDirty = true;
        stale = true;
        if (rec.actor)
            scene.Remove(*rec.actor->object);
    }

    // Either body may be null. Both the old and the new one are marked for a rebuild, since both
    // shapes change. The collider is not put in the new body's `solids` here: SyncCollider does
    // that once it knows whether the collider is a trigger.
    void Attach(ColliderRecord& rec, BodyRecord* body) {
        // Keeps a repeated search that finds the same body from causing a rebuild.
        if (rec.body == body)
            return;
        if (rec.body != nullptr) {
            std::erase(rec.body->solids, &rec);
            MarkDirty(*rec.body);
        }
        rec.body = body;
        MarkDirty(rec);
        if (body != nullptr)
            MarkDirty(*body);
    }

    // --- syncing components into the world ----------------------------------------------------

    void ReadSettings() {
        // With no engine, the settings read last, or the defaults above, stay in force.
        if (!Engine::HasCurrent())
            return;
        const Settings& settings = Engine::Current().GetSettings();
        const float step = Time::GetFixedDeltaTime();
        // A step of zero or less is replaced by 0.02 before it reaches the bodies' damping
        // settings.
        fixedStep = step > 0.0f ? step : 0.02f;
        // Only stored here. SyncBodyParameters compares it with what each body was given, so a
        // change reaches existing bodies in the same full sync.
        gravity = settings.gravity;
        scene.SetLayerMatrix(settings.layerCollisionMask);
    }

    // Destroyed components are out of the world even before their object is freed. Backwards, as
    // each removal erases its record.
    void PurgeDestroyed() {
        // Equal counts mean nothing died since the last pass. Registering a component sets
        // `kNeverPurged`, which forces a pass whatever the count.
        if (purgedDeaths == Object::GetDeathCount())
            return;
        // The test comes before the decrement, so three records are visited as 2, 1, 0 and an
        // empty list not at all, with no unsigned wrap inside the body.
        for (std::size_t i = colliders.size(); i-- > 0;) {
            if (colliders[i]->collider->IsDestroyed())
                owner->RemoveCollider(*colliders[i]->collider);
        }
        for (std::size_t i = bodies.size(); i-- > 0;) {
            if (bodies[i]->rb->IsDestroyed())
                owner->RemoveBody(*bodies[i]->rb);
        }
        for (std::size_t i = joints.size(); i-- > 0;) {
            if (joints[i]->joint->IsDestroyed())
                owner->RemoveJoint(*joints[i]->joint);
        }
        // An object's transform may have given way to a specialised one.
        for (auto& rec : colliders)
            rec->transform = &rec->collider->GetTransform();
        for (auto& body : bodies)
            body->transform = &body->rb->GetTransform();
        purgedDeaths = Object::GetDeathCount();
    }

    // Reads a collider's fields and place; what changed marks its actor or its body for a rebuild.
    void SyncCollider(ColliderRecord& rec) {
        Collider& c = *rec.collider;
        const std::uint64_t version = rec.transform->GetWorldVersion();
        // After a parent change, a collider whose world version stands still keeps its body
        // without a search. When bodies or colliders came or went, the version proves nothing and
        // the search runs regardless.
        if (topologyDirty || (parentsChanged && version != rec.placedVersion))
            Attach(rec, FindRegisteredBody(rec));

        const ColliderGeometry geometry = c.ComputeGeometry(rec.transform->GetLossyScale());
        rec.fields = ShapeFields::Read(c, rec.fields.kind);
        // A controller is not treated as a trigger, whatever its `isTrigger` says.
        const bool trigger = c.isTrigger && !rec.isController;
        const bool asHull = rec.body != nullptr;
        const int layer = rec.object->GetLayer();
        // Joining or leaving a body counts as reshaping even with equal geometry, because the
        // shape is built differently then.
        const bool reshaped = !rec.hasGeometry || !(geometry == rec.geometry) || asHull != rec.builtAsHull;
        if (reshaped || trigger != rec.trigger || layer != rec.layer) {
            // Done before the shape is replaced below, so that no object in the Bullet world still
            // uses the old one. A change of layer alone leaves the body as it is, since a body
            // takes its layer from its own object.
            MarkDirty(rec);
            if (rec.body != nullptr && (reshaped || trigger != rec.trigger))
                MarkDirty(*rec.body);
        }
        if (reshaped) {
            rec.geometry = geometry;
            rec.hasGeometry = true;
            rec.builtAsHull = asHull;
            rec.shape = BulletScene::CreateShape(geometry, asHull);
        }
        rec.trigger = trigger;
        rec.layer = layer;
        // An own actor can take new values in place. A body gets its material only when its object
        // is created, so it is rebuilt.
        if (c.friction != rec.friction || c.bounciness != rec.bounciness) {
            rec.friction = c.friction;
            rec.bounciness = c.bounciness;
            if (rec.actor)
                BulletScene::SetMaterial(*rec.actor->object, rec.friction, rec.bounciness);
            if (rec.body != nullptr)
                MarkDirty(*rec.body);
        }
        if (rec.IsSolidOfBody()) {
            std::vector<ColliderRecord*>& solids = rec.body->solids;
            // Reached by a new collider, one that changed bodies, or a trigger turned solid. The
            // search prevents a second entry, which would give the body the same shape twice.
            if (std::find(solids.begin(), solids.end(), &rec) == solids.end()) {
                solids.push_back(&rec);
                MarkDirty(*rec.body);
            }
            // A collider carried along by its body gets a new version but keeps its relative pose:
            // a body at (0, 5, 0) and a shape at (0, 6, 0) give (0, 1, 0), and still do when both
            // rise by 3. Only a real shift against the body costs a rebuild. A changed centre
            // comes through here as well, because reshaping marked the body dirty above.
            if (version != rec.placedVersion || rec.body->dirty) {
                const Pose local = ObjectPose(*rec.body->rb).Inverse() * ShapePose(rec);
                if (!local.NearlyEquals(rec.local))
                    MarkDirty(*rec.body);
                rec.local = local;
                rec.placedVersion = version;
            }
            // The body's shape now stands for this collider; a former trigger or static object
            // left behind would be a second one in the same place.
            rec.actor.reset();
        } else if (rec.body != nullptr) {
            // A trigger riding on a body does not count among its solids.
            std::vector<ColliderRecord*>& solids = rec.body->solids;
            if (std::find(solids.begin(), solids.end(), &rec) != solids.end()) {
                std::erase(solids, &rec);
                MarkDirty(*rec.body);
            }
        }
    }

    // What SyncCollider would find in a full sync, told without building anything: the collider
    // has not moved, its body is not being rebuilt, and none of its fields changed.
    bool Unchanged(const ColliderRecord& rec) const {
        // `Other` is refused here because ShapeFields::Read returns equal values for any two such
        // colliders, so the comparison at the end would miss their changes.
        if (topologyDirty || rec.transform->GetWorldVersion() != rec.placedVersion ||
            rec.fields.kind == ShapeFields::Kind::Other || (rec.body != nullptr && rec.body->dirty)) {
            return false;
        }
        const Collider& c = *rec.collider;
        // These tests must cover each field SyncCollider reacts to. One that is left out would
        // change without the world noticing until the collider moved or was looked at for another
        // reason.
        return (c.isTrigger && !rec.isController) == rec.trigger && rec.object->GetLayer() == rec.layer &&
               c.friction == rec.friction && c.bounciness == rec.bounciness && rec.hasGeometry &&
               ShapeFields::Read(c, rec.fields.kind) == rec.fields;
    }

    void BuildOwnActor(ColliderRecord& rec) {
        rec.actor.reset();
        auto actor = std::make_unique<Actor>();
        // The controller test comes first, then the trigger. A collider that is neither gets here
        // only without a body, and so is static.
        actor->kind = rec.isController ? PhysicsActor::Kind::Controller
                      : rec.trigger    ? PhysicsActor::Kind::Trigger
                                       : PhysicsActor::Kind::Static;
        // For a riding trigger this is what lets ShouldCollide turn down contacts with its own
        // body, and what makes Moves() true so that it can meet static colliders.
        actor->body = rec.body != nullptr ? rec.body->rb : nullptr;
        actor->colliders = {rec.collider};
        actor->records = {&rec};
        actor->soleId = rec.id;
        actor->layer = rec.layer;
        // The object is handed a reference to the Actor itself. Moving the unique_ptr into the
        // record afterwards moves only the ownership, so that reference stays valid.
        actor->object =
            scene.CreateCollider(*rec.shape, *actor, ShapePose(rec), rec.friction, rec.bounciness);
        // Records the pose just used; the next sync then finds the collider unmoved.
        rec.placedVersion = rec.collider->GetTransform().GetWorldVersion();
        rec.actor = std::move(actor);
        scene.Add(*rec.actor->object);
        rec.actorDirty = false;
    }

    // `force` places the object even when its version is already recorded. Waking still depends on
    // a real move, so forcing an unmoved collider disturbs no sleeping body. The record must have
    // an actor, which both callers check.
    void PlaceOwnActor(ColliderRecord& rec, bool force) {
        const std::uint64_t version = rec.transform->GetWorldVersion();
        const bool moved = version != rec.placedVersion;
        if (!force && !moved)
            return;
        rec.placedVersion = version;
        scene.Place(*rec.actor->object, ShapePose(rec));
        // Bullet wakes nothing for these: a body asleep on a moved floor or on the cat would hang
        // in the air.
        if (moved && rec.actor->kind != PhysicsActor::Kind::Trigger)
            Wake(tracker.UnorderedPartnersOf(rec.id)); // waking is the same in any order
    }

    void SyncBodyParameters(BodyRecord& body) {
        Rigidbody& rb = *body.rb;
        // The same floor as in RebuildBody. A mass of 0 becomes 0.0001 in both places; compared
        // raw, it would differ from the stored value and rebuild the body in each full sync.
        const float mass = std::max(rb.mass, 1e-4f);
        const int layer = rb.GetGameObject().GetLayer();
        // These three are fixed when the object is created, so a change needs a new one. Damping
        // and gravity below are set on the existing object.
        if (rb.isKinematic != body.kinematic || mass != body.mass || layer != body.actor.layer)
            MarkDirty(body);
        // A body about to be rebuilt reads all its parameters in RebuildBody.
        if (body.Native() == nullptr || body.dirty)
            return;
        if (rb.drag != body.drag || rb.angularDrag != body.angularDrag) {
            body.drag = rb.drag;
            body.angularDrag = rb.angularDrag;
            BulletScene::SetDamping(*body.Native(), body.drag, body.angularDrag, fixedStep);
        }
        const Vector3 wanted = rb.useGravity ? gravity : Vector3::Zero();
        // The wake matters: a sleeping body is not moved by Bullet, so one at rest would ignore
        // gravity being switched or turned.
        if (!(wanted == body.gravity)) {
            body.gravity = wanted;
            BulletScene::SetGravity(*body.Native(), wanted);
            BulletScene::Wake(*body.Native());
        }
    }

    // Makes a new Bullet object from the current component and `solids`. It relies on SyncCollider
    // having settled the shapes and local poses, and so runs after the collider loop in Sync.
    void RebuildBody(BodyRecord& body) {
        MarkDirty(body);
        Rigidbody& rb = *body.rb;
        // `body.kinematic` still holds the old object's state here; it is overwritten below. The
        // velocities are carried over so that adding a collider to a falling body does not stop it
        // in mid-air.
        const bool wasDynamic = body.Native() != nullptr && !body.kinematic;
        const Vector3 velocity = wasDynamic ? BulletScene::GetVelocity(*body.Native()) : Vector3::Zero();
        const Vector3 angular =
            wasDynamic ? BulletScene::GetAngularVelocity(*body.Native()) : Vector3::Zero();
        // The object goes before the shape it was built on.
        body.actor.object.reset();
        body.actor.ownShape.reset();
        body.kinematic = rb.isKinematic;
        body.mass = std::max(rb.mass, 1e-4f);
        body.actor.kind = PhysicsActor::Kind::Body;
        body.actor.body = &rb;
        body.actor.dynamic = !body.kinematic;
        body.actor.layer = rb.GetGameObject().GetLayer();
        body.actor.colliders.clear();
        for (ColliderRecord* solid : body.solids)
            body.actor.colliders.push_back(solid->collider);
        // Filled in the same order as `colliders`, so that one child index fits both lists and the
        // compound's parts added below.
        body.actor.records = body.solids;

        // The centre of mass: the solids' centres weighted by their volumes.
        float volume = 0.0f;
        Vector3 weighted;
        for (ColliderRecord* solid : body.solids) {
            // The floor gives a solid without volume a small weight, so a body whose solids are
            // all flat still gets a centre and the sum is not zero.
            const float v = std::max(solid->geometry.Volume(), 1e-9f);
            volume += v;
            weighted += solid->local.position * v;
        }
        // Volumes 1 at (0, 0, 0) and 3 at (4, 0, 0) add up to (12, 0, 0) over 4, which puts the
        // centre at (3, 0, 0).
        body.centerOfMass = volume > 0.0f ? weighted / volume : Vector3::Zero();

        // One collider square to the body's object is its shape; more sit in a compound.
        const bool single = body.solids.size() == 1 &&
                            Pose{Vector3::Zero(), body.solids[0]->local.rotation}.NearlyEquals(Pose{});
        // A lone solid may sit off the object's origin without a compound, because the centre of
        // mass lands on its centre. If it is turned against the object it needs one, as only a
        // child pose can hold that rotation. A body with no solids is neither single nor compound.
        body.actor.compound = !single && !body.solids.empty();
        body.actor.soleId = body.actor.compound || body.solids.empty() ? 0 : body.solids.front()->id;
        const BulletScene::Shape* shape = nullptr;
        if (single) {
            shape = body.solids[0]->shape.get();
        } else {
            std::vector<std::pair<const BulletScene::Shape*, Pose>> parts;
            for (ColliderRecord* solid : body.solids) {
                // Child poses are measured from the centre of mass, where Bullet has the body's
                // origin. In the example above the two parts sit at (-3, 0, 0) and (1, 0, 0).
                parts.emplace_back(solid->shape.get(),
                                   Pose{solid->local.position - body.centerOfMass, solid->local.rotation});
            }
            body.actor.ownShape =
                parts.empty() ? BulletScene::CreateEmpty() : BulletScene::CreateCompound(parts);
            shape = body.actor.ownShape.get();
        }

        BulletScene::BodySettings settings;
        settings.mass = body.mass;
        settings.kinematic = body.kinematic;
        settings.hasSolids = !body.solids.empty();
        // The same values are kept in the record, so SyncBodyParameters does not see a difference
        // and set them again.
        settings.gravity = body.gravity = rb.useGravity ? gravity : Vector3::Zero();
        settings.drag = body.drag = rb.drag;
        settings.angularDrag = body.angularDrag = rb.angularDrag;
        settings.fixedStep = fixedStep;
        // The whole body gets one material, that of its first solid. The values of the other
        // solids are not used here.
        if (!body.solids.empty()) {
            settings.friction = body.solids[0]->friction;
            settings.restitution = body.solids[0]->bounciness;
        }
        body.actor.object = scene.CreateBody(*shape, body.actor, BodyNativePose(body), settings);
        // A kinematic body follows its transform, so pushes and velocities asked for earlier are
        // dropped. A dynamic one gets its old velocities back; those a script has asked for are
        // still pending, and ApplyPendingVelocities sets them over these later in the same sync.
        if (body.kinematic) {
            rb.pendingForce = Vector3::Zero();
            rb.pendingImpulse = Vector3::Zero();
            rb.pendingVelocity.reset();
            rb.pendingAngularVelocity.reset();
        } else if (wasDynamic) {
            BulletScene::SetVelocity(*body.Native(), velocity);
            BulletScene::SetAngularVelocity(*body.Native(), angular);
        }
        // The object was created at the current pose, so the body and its solids count as placed
        // and PlaceBody has nothing to do.
        body.placedVersion = rb.GetTransform().GetWorldVersion();
        for (ColliderRecord* solid : body.solids)
            solid->placedVersion = solid->collider->GetTransform().GetWorldVersion();
        scene.Add(*body.Native());
        body.dirty = false;
    }

    void PlaceBody(BodyRecord& body) {
        // Unmoved, a kinematic body stays where it is too: Bullet reads its motion from the poses
        // it was given, and an unchanged one means no motion.
        const std::uint64_t version = body.transform->GetWorldVersion();
        if (version == body.placedVersion)
            return;
        body.placedVersion = version;
        scene.Place(*body.Native(), BodyNativePose(body));
    }

    // Needs a Bullet object, so it must follow the rebuild loop. It runs in syncs made for queries
    // as well as in those of a step.
    void ApplyPendingVelocities(BodyRecord& body) {
        Rigidbody& rb = *body.rb;
        // The test is for presence, not value: asking for a velocity of zero stops the body, while
        // asking for nothing leaves it alone.
        if (!body.kinematic && (rb.pendingVelocity || rb.pendingAngularVelocity)) {
            if (rb.pendingVelocity)
                BulletScene::SetVelocity(*body.Native(), *rb.pendingVelocity);
            if (rb.pendingAngularVelocity)
                BulletScene::SetAngularVelocity(*body.Native(), *rb.pendingAngularVelocity);
            BulletScene::Wake(*body.Native());
        }
        // Cleared for kinematic bodies too; otherwise an old request would fire when the body
        // later turned dynamic.
        rb.pendingVelocity.reset();
        rb.pendingAngularVelocity.reset();
    }

    // `full` reads every component's fields; otherwise only the colliders that moved or changed
    // layer are looked at again (the fields scripts set are read at the next full sync: each step
    // and each frame's first query do one).
    void Sync(bool full = true) {
        full = full || topologyDirty;
        if (full)
            ReadSettings();
        PurgeDestroyed();
        parentsChanged = parentsChanged || syncedParentChanges != Transform::GetParentChangeCount();
        // Only the colliders looked at here can have an actor to build or place: the others did
        // not move, and what else marks an actor dirty marks the topology too.
        looked.clear();
        // The order of the loops matters. Colliders settle their bodies' solids and mark bodies
        // dirty, bodies are then rebuilt from those solids, own actors follow, and joints come
        // last because they need the objects of their bodies.
        for (auto& rec : colliders) {
            const bool look = full ? !Unchanged(*rec)
                                   : rec->transform->GetWorldVersion() != rec->placedVersion ||
                                         rec->object->GetLayer() != rec->layer;
            if (look) {
                SyncCollider(*rec);
                looked.push_back(rec.get());
            }
        }
        // SyncCollider and Unchanged read this flag, so it has to stay up until the collider loop
        // is over.
        topologyDirty = false;
        for (auto& body : bodies) {
            // May mark the body dirty, so it comes before the rebuild test. A partial sync skips
            // it but still rebuilds bodies that a moved collider marked.
            if (full)
                SyncBodyParameters(*body);
            if (body->dirty)
                RebuildBody(*body);
        }
        // Placing an actor may wake bodies that touch it. By now rebuilt bodies have their new
        // objects, so the wake reaches those and not ones about to be destroyed.
        for (ColliderRecord* rec : looked) {
            if (rec->IsSolidOfBody())
                continue;
            if (rec->actorDirty || !rec->actor) {
                BuildOwnActor(*rec);
            } else {
                PlaceOwnActor(*rec, false);
            }
        }
        // All bodies have an object by now, since a new record starts out dirty and was built
        // above.
        for (auto& body : bodies) {
            ApplyPendingVelocities(*body);
            PlaceBody(*body);
        }
        for (auto& joint : joints) {
            // Covers new joints, those cut loose by a body's rebuild, and those whose bodies were
            // not ready at an earlier sync.
            if (!joint->native)
                BuildJoint(*joint);
        }
        MarkSynced();
    }

    // Called at the end of a sync, because MarkDirty raises `stale` again during the work. Counts
    // taken now include whatever happened up to this point.
    void MarkSynced() {
        stale = false;
        parentsChanged = false;
        syncedParentChanges = Transform::GetParentChangeCount();
        syncedMoves = Transform::GetMoveCount();
        syncedFrame = Time::GetFrameCount();
    }

    // --- joints -------------------------------------------------------------------------------

    void BuildJoint(JointRecord& rec) {
        Joint& joint = *rec.joint;
        Rigidbody* own = joint.GetComponent<Rigidbody>();
        Rigidbody* connected = joint.connectedBody.Get();
        // A joint with no connected body is accepted and tied to the world. One without a body of
        // its own, or connected to itself, is refused with a single warning per registration,
        // although the sync keeps trying.
        if (own == nullptr || own == connected) {
            if (!rec.warned) {
                Log::Warning("Joint on \"" + joint.GetGameObject().GetName() +
                             "\": it needs a Rigidbody on its object and another one to connect to");
            }
            rec.warned = true;
            return;
        }
        // Gives null both for a body that is not registered and for one without an object yet.
        auto findBody = [this](Rigidbody* rb) -> BodyRecord* {
            auto it = bodyOf.find(rb);
            return it != bodyOf.end() && it->second->Native() != nullptr ? it->second : nullptr;
        };
        rec.a = findBody(own);
        rec.b = connected != nullptr ? findBody(connected) : nullptr;
        // A body that is named but not in the world leaves the joint unbuilt without a warning.
        // Going on with a null `b` would wrongly tie it to the world.
        if (rec.a == nullptr || (connected != nullptr && rec.b == nullptr))
            return;
        joint.TakeFrames(connected != nullptr ? &connected->GetTransform() : nullptr);
        BulletScene::JointSettings s;
        // The joint's frames are relative to the objects, Bullet's to the centres of mass. An
        // anchor at (0, 1, 0) on a body whose centre is (0, 0.25, 0) becomes (0, 0.75, 0). With no
        // second body there is nothing to subtract from frame B.
        s.frameInA = Pose{joint.framePositionA - rec.a->centerOfMass, joint.frameRotationA};
        s.frameInB = Pose{joint.framePositionB - (rec.b != nullptr ? rec.b->centerOfMass : Vector3::Zero()),
                          joint.frameRotationB};
        s.enableCollision = joint.enableCollision;
        // A joint that is neither of these two types goes on with the default kind of
        // JointSettings.
        if (const auto* hinge = dynamic_cast<const HingeJoint*>(&joint)) {
            s.kind = BulletScene::JointSettings::Kind::Hinge;
            s.useLimits = hinge->useLimits;
            s.minAngle = hinge->minAngle;
            s.maxAngle = hinge->maxAngle;
        } else if (const auto* cone = dynamic_cast<const ConeTwistJoint*>(&joint)) {
            s.kind = BulletScene::JointSettings::Kind::ConeTwist;
            s.swing1Limit = cone->swing1Limit;
            s.swing2Limit = cone->swing2Limit;
            s.twistLimit = cone->twistLimit;
        }
        rec.native =
            scene.CreateConstraint(s, *rec.a->Native(), rec.b != nullptr ? rec.b->Native() : nullptr);
    }

    // --- the step -------------------------------------------------------------------------------

    void ApplyForces() {
        // Must follow Sync, which gives each body the object that is used here without a null
        // check.
        for (auto& body : bodies) {
            Rigidbody& rb = *body->rb;
            BulletScene::Object& native = *body->Native();
            if (!body->kinematic) {
                // Only a push that is not zero wakes the body; waking all of them each step would
                // keep resting bodies from falling asleep.
                const bool pushed =
                    !(rb.pendingImpulse == Vector3::Zero()) || !(rb.pendingForce == Vector3::Zero());
                if (!(rb.pendingImpulse == Vector3::Zero()))
                    BulletScene::ApplyImpulse(native, rb.pendingImpulse);
                if (!(rb.pendingForce == Vector3::Zero()))
                    BulletScene::ApplyForce(native, rb.pendingForce);
                if (pushed)
                    BulletScene::Wake(native);
                body->velocityBefore = BulletScene::GetVelocity(native);
            }
            // Pushes last for one step. Kinematic bodies drop theirs unused, so nothing piles up
            // for the time they turn dynamic.
            rb.pendingForce = Vector3::Zero();
            rb.pendingImpulse = Vector3::Zero();
        }
    }

    // Dynamic bodies write their poses, parents before children so each child's write stands.
    void WriteBack() {
        // Taken before any write, to tell below whether scripts had moved something since the last
        // sync.
        const std::uint64_t movesBefore = Transform::GetMoveCount();
        // Depth is the number of ancestors, 0 for a root object. It can change only with a new
        // body or a new parent, so most steps need no recount.
        if (depthsStale || depthsAt != Transform::GetParentChangeCount()) {
            for (auto& body : bodies) {
                int depth = 0;
                for (const Transform* t = body->rb->GetTransform().GetParent(); t != nullptr;
                     t = t->GetParent())
                    ++depth;
                body->depth = depth;
            }
            depthsStale = false;
            depthsAt = Transform::GetParentChangeCount();
        }
        std::vector<BodyRecord*>& order = writeOrder;
        order.clear();
        // Kinematic bodies are left out because their transforms drive them, not the other way
        // round.
        for (auto& body : bodies) {
            if (!body->kinematic)
                order.push_back(body.get());
        }
        auto shallower = [](const BodyRecord* a, const BodyRecord* b) { return a->depth < b->depth; };
        // The order seldom changes between steps, and the check spares the sort. A stable sort
        // keeps bodies of equal depth in list order, so the writes happen in the same order each
        // time.
        if (!std::is_sorted(order.begin(), order.end(), shallower))
            std::stable_sort(order.begin(), order.end(), shallower);
        std::vector<BodyRecord*>& written = writtenBodies;
        written.clear();
        for (BodyRecord* body : order) {
            Transform& t = body->rb->GetTransform();
            // A sleeping body is still written when a parent's write moved it.
            if (!BulletScene::IsAwake(*body->Native()) && t.GetWorldVersion() == body->placedVersion)
                continue;
            const Pose pose = BulletScene::GetPose(*body->Native());
            // Undoes the shift of BodyNativePose: an unturned body at (0, 2.5, 0) with its centre
            // at (0, 0.5, 0) writes (0, 2, 0) to its object.
            t.SetPositionAndRotation(pose.position - pose.rotation * body->centerOfMass, pose.rotation);
            written.push_back(body);
        }
        // Marks the written poses as placed. Without this the next sync would take Bullet's own
        // results for moves by a script and place the bodies again.
        for (BodyRecord* body : written) {
            body->placedVersion = body->rb->GetTransform().GetWorldVersion();
            for (ColliderRecord* solid : body->solids)
                solid->placedVersion = solid->collider->GetTransform().GetWorldVersion();
        }
        // The world was in step with the transforms before these writes: it still is unless they
        // carried something placed apart from a dynamic body's solids.
        if (syncedMoves == movesBefore && !stale && OnlySolidsCarried())
            placedMoves = Transform::GetMoveCount();
    }

    // After moves that are all placed already, what a sync would still find: a layer written.
    void SyncLayers() {
        // A single difference is enough to hand the whole job to a partial sync, which looks at
        // all colliders itself.
        for (const auto& rec : colliders) {
            if (rec->object->GetLayer() != rec->layer) {
                Sync(false);
                return;
            }
        }
        // With the move count brought up to date, later queries skip this walk until something
        // moves again.
        syncedMoves = Transform::GetMoveCount();
    }

    // Whether everything a dynamic body's write can carry along, other than its own solids (a
    // trigger riding on it, a character controller or a kinematic body under it, and that body's
    // solids), is still where the world last placed it.
    bool OnlySolidsCarried() const {
        for (const auto& rec : colliders) {
            // A collider with no body that is not a controller needs no check: had it been under a
            // registered body, it would have been attached to it. A trigger on a falling crate
            // does fail here, as its own object is still where the crate was before the step.
            const bool placedApart = rec->isController || (rec->body != nullptr &&
                                                           (rec->body->kinematic || !rec->IsSolidOfBody()));
            if (placedApart && rec->transform->GetWorldVersion() != rec->placedVersion)
                return false;
        }
        for (const auto& body : bodies) {
            if (body->kinematic && body->transform->GetWorldVersion() != body->placedVersion)
                return false;
        }
        return true;
    }

    ContactTracker::Side SideOf(const ColliderRecord& rec) const {
        ContactTracker::Side side;
        side.collider = rec.collider;
        side.id = rec.id;
        side.trigger = rec.trigger;
        // Without a body, the side keeps the default body and velocity it was made with.
        if (const BodyRecord* body = rec.body; body != nullptr && body->Native() != nullptr) {
            side.body = body->rb;
            // `velocityBefore` is recorded for dynamic bodies only, so a kinematic one is asked
            // for its velocity now.
            side.velocity =
                body->kinematic ? BulletScene::GetVelocity(*body->Native()) : body->velocityBefore;
        }
        return side;
    }

    void Simulate(float dt) {
        // Read once, so that a contact handler switching the timing on or off during the step
        // cannot pair an end time with a start that was not taken.
        const bool timed = timing.on;
        const std::uint64_t start = timed ? ticks::Now() : 0;
        SimulateUntimed(dt, timed);
        if (timed)
            timing.simulateTicks += ticks::Now() - start;
    }

    void SimulateUntimed(float dt, bool timed) {
        Sync();
        ApplyForces();
        const std::uint64_t stepStart = timed ? ticks::Now() : 0;
        scene.Step(dt);
        if (timed)
            timing.stepTicks += ticks::Now() - stepStart;
        // Counted before the reports go out, so a contact handler that asks for the step count
        // gets the number of the step it is told about.
        ++steps;
        WriteBack();
        // The cast holds because the actors given to the scene in BuildOwnActor and RebuildBody
        // are all of type `Actor`. An actor without records makes the callback return false and
        // leaves the side unfilled.
        scene.ScanContacts(tracker, [this](const PhysicsActor& actor, int index, ContactTracker::Side& side) {
            const ColliderRecord* rec = RecordAt(static_cast<const Actor&>(actor), index);
            if (rec != nullptr)
                side = SideOf(*rec);
            return rec != nullptr;
        });
        // Handlers run last, when the transforms are written and the scan is finished, so they see
        // the result of the whole step.
        for (const ContactTracker::Report& report : tracker.EndStep())
            ContactTracker::Deliver(report);
    }
};

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()) {
    // PurgeDestroyed uses this to go through the public Remove functions, which also clear the
    // component's `world`.
    impl->owner = this;
}

namespace {
// The world OfCurrentEngine last found, and the engine it belongs to; forgotten with the world.
Engine* lastEngine = nullptr;
PhysicsWorld* lastWorld = nullptr;
} // namespace

PhysicsWorld& PhysicsWorld::OfCurrentEngine() {
    Engine& engine = Engine::Current();
    // Saves the subsystem look-up while the same engine stays current.
    if (&engine != lastEngine || lastWorld == nullptr) {
        lastWorld = &engine.GetSubsystem<PhysicsWorld>();
        lastEngine = &engine;
    }
    return *lastWorld;
}

PhysicsWorld::~PhysicsWorld() {
    // A later engine could be given the address of this one's, and the cache would then hand out a
    // destroyed world.
    if (lastWorld == this) {
        lastWorld = nullptr;
        lastEngine = nullptr;
    }
    // Components may outlive the world (or not): they must not call back into it.
    for (auto& rec : impl->colliders)
        rec->collider->world = nullptr;
    for (auto& body : impl->bodies)
        body->rb->world = nullptr;
    for (auto& joint : impl->joints)
        joint->joint->world = nullptr;
}

void PhysicsWorld::OnPhase(Phase phase, float dt) {
    if (phase == Phase::FixedStep)
        Simulate(dt);
}

void PhysicsWorld::Simulate(float dt) {
    impl->Simulate(dt);
}

// Runs a full sync unconditionally, so fields set by scripts take effect too.
void PhysicsWorld::SyncTransforms() {
    impl->Sync();
}

void PhysicsWorld::SyncForQueries() {
    // Picks the smallest sync that will do. The first query of a frame, or one after a
    // registration or removal, gets a full one; deaths or moves get a partial one. If all moves
    // came from the step's write-back, the two counts match and only layers are checked. When
    // nothing happened, no work is done.
    if (impl->stale || impl->topologyDirty || impl->syncedFrame != Time::GetFrameCount())
        impl->Sync();
    else if (impl->purgedDeaths != Object::GetDeathCount())
        impl->Sync(false);
    else if (impl->syncedMoves != Transform::GetMoveCount())
        impl->placedMoves == Transform::GetMoveCount() ? impl->SyncLayers() : impl->Sync(false);
}

std::uint64_t PhysicsWorld::GetStepCount() const {
    return impl->steps;
}

// Resets the sums and starts both clocks together, which lets End work out how long a tick is.
void PhysicsWorld::Timing::Begin() {
    *this = Timing();
    on = true;
    began = std::chrono::steady_clock::now();
    beganTicks = ticks::Now();
}

void PhysicsWorld::Timing::End() {
    on = false;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const std::uint64_t elapsed = ticks::Now() - beganTicks;
    // If 0.5 s passed in 1,000,000 ticks, a tick is 0.0000005 s and 200,000 simulate ticks come to
    // 0.1 s. With no ticks elapsed, all results are zero instead of a division by zero.
    const double perTick = elapsed > 0 ? seconds / static_cast<double>(elapsed) : 0.0;
    simulate = static_cast<double>(simulateTicks) * perTick;
    // This span lies inside the one measured for `simulate`, so the two must not be added
    // together.
    step = static_cast<double>(stepTicks) * perTick;
    queries = static_cast<double>(queryTicks) * perTick;
    bulletQueries = static_cast<double>(bulletQueryTicks) * perTick;
}

PhysicsWorld::Timing& PhysicsWorld::GetTiming() {
    return impl->timing;
}

BulletScene& PhysicsWorld::GetScene() {
    return impl->scene;
}

// Null for a body that is not registered, and also for one registered but not yet synced.
BulletScene::Object* PhysicsWorld::FindNative(const Rigidbody& body) const {
    auto it = impl->bodyOf.find(&body);
    return it != impl->bodyOf.end() ? it->second->Native() : nullptr;
}

void PhysicsWorld::AddCollider(Collider& collider) {
    impl->stale = true;
    impl->purgedDeaths = Impl::kNeverPurged;
    // Adding the same collider again makes no second record; it only forces a purge and a full
    // sync.
    if (collider.world == this)
        return;
    // A collider must leave one world before it joins another. Only builds with asserts check
    // this.
    assert(collider.world == nullptr);
    auto rec = std::make_unique<ColliderRecord>();
    rec->collider = &collider;
    rec->transform = &collider.GetTransform();
    rec->object = &collider.GetGameObject();
    rec->id = impl->nextId++;
    rec->isController = collider.IsController();
    // Determined once, since an object's dynamic type does not change after it is built.
    rec->fields.kind = ShapeFields::KindOf(collider);
    // The maps take plain pointers before the record moves into the list. They stay valid, as the
    // move hands over ownership without relocating the record.
    impl->colliderOf[&collider] = rec.get();
    impl->colliderById[rec->id] = rec.get();
    impl->colliders.push_back(std::move(rec));
    // Nothing is made in Bullet yet; the next sync finds the body and builds the shape.
    impl->topologyDirty = true;
    collider.world = this;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    impl->stale = true;
    ColliderRecord* rec = impl->RecordOf(&collider);
    collider.world = nullptr;
    if (rec == nullptr)
        return;
    // Has to precede the erase: the body's `solids` point at this record and its object may use
    // the record's shape. Attaching to null takes it off that list and the body out of the Bullet
    // world until its rebuild.
    impl->Attach(*rec, nullptr);
    impl->ForgetPairs(rec->id);
    impl->colliderOf.erase(&collider);
    impl->colliderById.erase(rec->id);
    std::erase_if(impl->colliders, [rec](const auto& r) { return r.get() == rec; });
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    impl->stale = true;
    impl->purgedDeaths = Impl::kNeverPurged;
    if (body.world == this)
        return;
    assert(body.world == nullptr);
    const GameObject* object = &body.GetGameObject();
    // The refused body keeps a null `world`, so it reports that it is not in the world and its
    // later OnDisable does nothing.
    if (impl->bodyOnObject.count(object) != 0) {
        Log::Warning("Rigidbody: \"" + object->GetName() +
                     "\" already has a body; the second one is ignored");
        return;
    }
    auto rec = std::make_unique<BodyRecord>();
    rec->rb = &body;
    rec->transform = &body.GetTransform();
    impl->bodyOf[&body] = rec.get();
    impl->bodyOnObject[object] = rec.get();
    impl->bodies.push_back(std::move(rec));
    impl->topologyDirty = true;
    // The new record's depth is still 0, which would be wrong for a body under a parent.
    impl->depthsStale = true;
    body.world = this;
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    impl->stale = true;
    body.world = nullptr;
    auto it = impl->bodyOf.find(&body);
    if (it == impl->bodyOf.end())
        return;
    BodyRecord* rec = it->second;
    for (auto& joint : impl->joints) {
        // The constraint goes before the body it ties, and both pointers are cleared so that none
        // is left to a freed record. The joint itself stays registered and is tried again in later
        // syncs.
        if (joint->a == rec || joint->b == rec) {
            joint->native.reset();
            joint->a = joint->b = nullptr;
        }
    }
    for (auto& c : impl->colliders) {
        // Riding triggers are covered as well, which a walk over `solids` would miss. Attach is
        // not used, because it would mark a body for a rebuild that is about to be erased.
        if (c->body != rec)
            continue;
        impl->ForgetPairs(c->id);
        c->body = nullptr;
        c->actorDirty = true;
    }
    impl->bodyOf.erase(it);
    impl->bodyOnObject.erase(&body.GetGameObject());
    std::erase_if(impl->bodies, [rec](const auto& b) { return b.get() == rec; });
    // A push asked for before leaving must not act when the body joins again.
    body.pendingForce = Vector3::Zero();
    body.pendingImpulse = Vector3::Zero();
    // Lets a full sync find its former colliders another body further up, or leave them standing
    // alone.
    impl->topologyDirty = true;
}

void PhysicsWorld::AddJoint(Joint& joint) {
    impl->stale = true;
    impl->purgedDeaths = Impl::kNeverPurged;
    if (joint.world == this)
        return;
    auto rec = std::make_unique<JointRecord>();
    rec->joint = &joint;
    // No topology flag is needed, because a joint does not change which body a collider moves
    // with. Sync builds the constraint when it sees the null `native`.
    impl->joints.push_back(std::move(rec));
    joint.world = this;
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    impl->stale = true;
    joint.world = nullptr;
    std::erase_if(impl->joints, [&joint](const auto& r) { return r->joint == &joint; });
}

bool PhysicsWorld::IsJointActive(const Joint& joint) const {
    for (const auto& rec : impl->joints) {
        // Registered is not the same as active: the answer is false while a body is missing or
        // waiting for its rebuild.
        if (rec->joint == &joint)
            return rec->native != nullptr;
    }
    return false;
}

// Moves the capsule in Bullet at once instead of at the next sync. Before the first sync there is
// no actor and the call does nothing; that sync then builds it at the pose of the moment.
void PhysicsWorld::PlaceController(CharacterController& controller) {
    ColliderRecord* rec = impl->RecordOf(&controller);
    if (rec != nullptr && rec->actor)
        impl->PlaceOwnActor(*rec, true);
}

} // namespace engine
