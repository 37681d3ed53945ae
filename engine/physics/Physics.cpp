/*
 * Answers ray, sweep and overlap queries by running Bullet's tests on the current engine's world
 * and turning the results into engine types. A query opens a Query, which brings the world up to
 * date before handing it out, then runs one Bullet test with a callback. The callback's
 * needsCollision drops objects cheaply before the narrow phase; its addSingleResult maps what
 * Bullet finds to a collider through the object's user pointer and the filter. Without a current
 * engine, queries find nothing.
 */
#include "engine/physics/Physics.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsActor.h"
#include "engine/physics/internal/Ticks.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Defined in BulletScene.cpp; declared here rather than in a header so that no header of ours
// names a Bullet type.
namespace bullet {
btVector3 ToBt(Vector3 v);
Vector3 FromBt(const btVector3& v);
btQuaternion ToBt(Quaternion q);
btCollisionWorld& CollisionWorldOf(BulletScene& scene);
} // namespace bullet

using bullet::FromBt;
using bullet::ToBt;

namespace {

// Rays have to end somewhere: far beyond any house.
constexpr float kLongestRay = 10000.0f;

// One query against the current world, timed while the world's timing is on.
class Query {
public:
    // The clock starts before SyncForQueries, so queryTicks includes the cost of bringing the
    // world up to date. Without an engine, world stays null.
    Query() {
        if (!Engine::HasCurrent())
            return;
        PhysicsWorld& physics = PhysicsWorld::OfCurrentEngine();
        if (physics.GetTiming().on) {
            timing = &physics.GetTiming();
            start = ticks::Now();
        }
        physics.SyncForQueries();
        world = &bullet::CollisionWorldOf(physics.GetScene());
    }
    // Queries that give up early, on a zero direction for example, are counted too, because the
    // Query is built before those checks.
    ~Query() {
        if (timing != nullptr) {
            timing->queryTicks += ticks::Now() - start;
            ++timing->queryCount;
        }
    }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    btCollisionWorld* World() const { return world; }
    // Runs Bullet's own test, timed apart.
    template <class Test> void Run(Test&& test) {
        // World() must be tested for null before this call, as the pointer is dereferenced
        // unchecked. The time measured here is also part of queryTicks, so the two totals must not
        // be added together.
        const std::uint64_t bulletStart = timing != nullptr ? ticks::Now() : 0;
        test(*world);
        if (timing != nullptr)
            timing->bulletQueryTicks += ticks::Now() - bulletStart;
    }

private:
    btCollisionWorld* world = nullptr;
    PhysicsWorld::Timing* timing = nullptr;
    std::uint64_t start = 0;
};

// Settles UseGlobal into a plain bool once per query; without an engine it means no triggers. The
// ignoreUnder field stays null here, so excluding a hierarchy takes a Filter built by the caller.
Physics::Filter MakeFilter(LayerMask mask, QueryTriggerInteraction triggers) {
    Physics::Filter filter;
    filter.layers = mask;
    filter.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                         (triggers == QueryTriggerInteraction::UseGlobal && Engine::HasCurrent() &&
                          Engine::Current().GetSettings().queriesHitTriggers);
    return filter;
}

// The user pointer is untyped, so an object that carries one must carry a PhysicsActor. An object
// without one gives null, which MayReport and Accept both refuse.
const PhysicsActor* ActorOf(const btCollisionObject* object) {
    return object != nullptr ? static_cast<const PhysicsActor*>(object->getUserPointer()) : nullptr;
}

// Works on whole objects: true means only that some part may pass, and Accept still decides for
// each part. Letting too much through costs time, while refusing too much would lose hits.
bool MayReport(const btBroadphaseProxy* proxy, const Physics::Filter& filter) {
    const PhysicsActor* actor = ActorOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (actor == nullptr || (!filter.hitTriggers && actor->kind == PhysicsActor::Kind::Trigger))
        return false;
    // An object of one collider that Accept would refuse (on a layer not asked for, or under the
    // ignored transform, as the controller's own capsule) is left out before the narrow phase,
    // which would only find it to throw it away.
    if (actor->compound || actor->colliders.size() != 1)
        return true;
    const Collider& only = *actor->colliders.front();
    if (!filter.layers.Contains(only.GetGameObject().GetLayer()))
        return false;
    return filter.ignoreUnder == nullptr || !only.GetTransform().IsChildOf(*filter.ignoreUnder);
}

// The collider behind part `index` of `object` when the filter lets it through.
Collider* Accept(const btCollisionObject* object, int index, const Physics::Filter& filter) {
    const PhysicsActor* actor = ActorOf(object);
    if (actor == nullptr)
        return nullptr;
    // The index comes from Bullet's shape info; for a compound it is the child that was hit. Rays
    // and sweeps pass -1 when Bullet gives no such info.
    Collider* collider = actor->ColliderAt(index);
    if (collider == nullptr || !filter.layers.Contains(collider->GetGameObject().GetLayer()))
        return nullptr;
    if (actor->kind == PhysicsActor::Kind::Trigger && !filter.hitTriggers)
        return nullptr;
    if (filter.ignoreUnder != nullptr && collider->GetTransform().IsChildOf(*filter.ignoreUnder))
        return nullptr;
    return collider;
}

// Whether a sphere of `radius` (0: a point) at `center` overlaps the convex part `index` of
// `object`. Concave meshes say no: rays leaving them hit only back faces, which are skipped.
bool StartsInside(const btCollisionObject* object, int index, const btVector3& center, btScalar radius) {
    const btCollisionShape* shape = object->getCollisionShape();
    btTransform transform = object->getWorldTransform();
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (index < 0 || index >= compound->getNumChildShapes())
            return false;
        // A child's pose is relative to its compound, so the compound's transform must come first
        // in the product.
        transform = transform * compound->getChildTransform(index);
        shape = compound->getChildShape(index);
    }
    if (!shape->isConvex())
        return false;
    btGjkEpaSolver2::sResults results;
    // The distance is negative when the two overlap. A sphere of radius 0.5 whose centre lies 0.4
    // outside a box face gives about -0.1 and counts as inside.
    return btGjkEpaSolver2::SignedDistance(center, radius, static_cast<const btConvexShape*>(shape),
                                           transform, results) < 0;
}

// Bullet's ray test takes a ray passing within about a centimetre of a convex solid for a touch;
// one passing farther than this is never reported.
constexpr btScalar kRaySlack = 0.02f;

// The squared distance between the segments p1-q1 and p2-q2.
btScalar SegmentDistance2(const btVector3& p1, const btVector3& q1, const btVector3& p2,
                          const btVector3& q2) {
    // Finds the closest points p1 + d1*s and p2 + d2*t with s and t held to 0..1. The best s is
    // worked out first and t follows from it; if t falls outside its range it is clamped and s is
    // worked out again for that end. The result is squared, so callers compare it with squared
    // radii.
    constexpr btScalar kTiny = 1e-12f;
    const btVector3 d1 = q1 - p1;
    const btVector3 d2 = q2 - p2;
    const btVector3 r = p1 - p2;
    const btScalar a = d1.dot(d1);
    const btScalar e = d2.dot(d2);
    const btScalar f = d2.dot(r);
    btScalar s = 0;
    btScalar t = 0;
    // Either segment may be a mere point: RayAgainst passes its start twice for the inside test,
    // and a sphere has an axis without length. These branches keep a and e from being divided by
    // when they are near zero.
    if (a <= kTiny && e <= kTiny)
        return r.length2();
    if (a <= kTiny) {
        t = std::clamp(f / e, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, btScalar(0), btScalar(1));
        } else {
            const btScalar b = d1.dot(d2);
            const btScalar denom = a * e - b * b;
            // The denominator vanishes for parallel segments; s then starts at 0 and the clamping
            // of t below corrects it where needed.
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, btScalar(0), btScalar(1)) : btScalar(0);
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                // Example: (0,0,0)-(4,0,0) against (1,3,0)-(1,1,0) gives s = 16/64 = 0.25 and t =
                // 6/4 = 1.5. With t cut to 1, s is 4/16 = 0.25 again, and the squared distance is
                // 1.
                t = 1;
                s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).length2();
}

// Whether the segment a-b meets the box of half extents `half` about the origin.
bool SegmentMeetsBox(const btVector3& a, const btVector3& b, const btVector3& half) {
    // Clips the segment, written a + d*t for t in 0..1, against one pair of faces after another;
    // it meets the box if some of that interval is left after all three axes. Going from x = -3 to
    // x = 1 against a half extent of 1, the x axis leaves 0.5 to 1.
    const btVector3 d = b - a;
    btScalar enter = 0;
    btScalar leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        // Along an axis the segment barely moves on, the division below would blow up. It then
        // lies between the two faces for its whole length or misses the box.
        if (std::fabs(d[axis]) < 1e-12f) {
            if (std::fabs(a[axis]) > half[axis])
                return false;
            continue;
        }
        btScalar t1 = (-half[axis] - a[axis]) / d[axis];
        btScalar t2 = (half[axis] - a[axis]) / d[axis];
        // A segment running in the negative direction reaches the far face first, so the two are
        // put in order before they narrow the interval.
        if (t1 > t2)
            std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave)
            return false;
    }
    return true;
}

// What the ray from-to does to one solid, told without Bullet's test where the solid is a sphere,
// a capsule or a box.
enum class RayMeets { Unknown, StartsInside, PassesWide, Maybe };

RayMeets RayAgainst(const btCollisionShape& shape, const btTransform& transform, const btVector3& from,
                    const btVector3& to) {
    const int type = shape.getShapeType();
    // Other shapes are left to Bullet: Unknown makes RayMayReport keep the object.
    if (type != SPHERE_SHAPE_PROXYTYPE && type != CAPSULE_SHAPE_PROXYTYPE && type != BOX_SHAPE_PROXYTYPE)
        return RayMeets::Unknown;
    // In the shape's own space the box is aligned with the axes and centred, and the capsule lies
    // along a coordinate axis, which is what the tests below assume.
    const btVector3 a = transform.invXform(from);
    const btVector3 b = transform.invXform(to);
    if (type == BOX_SHAPE_PROXYTYPE) {
        const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        // The comparisons are strict, so a ray starting exactly on a face is not inside and goes
        // on to the test below.
        if (std::fabs(a.x()) < half.x() && std::fabs(a.y()) < half.y() && std::fabs(a.z()) < half.z())
            return RayMeets::StartsInside;
        return SegmentMeetsBox(a, b, half + btVector3(kRaySlack, kRaySlack, kRaySlack))
                   ? RayMeets::Maybe
                   : RayMeets::PassesWide;
    }
    // A sphere is a capsule without length.
    btVector3 axisEnd(0, 0, 0);
    btScalar radius = 0;
    if (type == SPHERE_SHAPE_PROXYTYPE) {
        radius = static_cast<const btSphereShape&>(shape).getRadius();
    } else {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        // From -axisEnd to axisEnd runs the line between the two hemisphere centres. For a sphere
        // both ends stay at the origin.
        axisEnd[capsule.getUpAxis()] = capsule.getHalfHeight();
        radius = capsule.getRadius();
    }
    if (SegmentDistance2(a, a, -axisEnd, axisEnd) < radius * radius)
        return RayMeets::StartsInside;
    // For a radius of 0.5 the reach is 0.52: a ray passing 0.51 from the axis is still left to
    // Bullet, one passing at 0.53 is dropped. Without the slack, near misses that Bullet counts as
    // touches would be lost.
    const btScalar reach = radius + kRaySlack;
    return SegmentDistance2(a, b, -axisEnd, axisEnd) <= reach * reach ? RayMeets::Maybe
                                                                      : RayMeets::PassesWide;
}

// Whether Bullet's test of the ray from-to against this object can give a hit a query reports.
// A single simple solid the ray starts inside (such a hit is never reported) or passes clearly
// wide of is left out, and so is a compound of simple solids the ray passes wide of every one of.
bool RayMayReport(const btBroadphaseProxy* proxy, const btVector3& from, const btVector3& to) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const btCollisionShape& shape = *object->getCollisionShape();
    const btTransform& transform = object->getWorldTransform();
    if (!shape.isCompound()) {
        const RayMeets meets = RayAgainst(shape, transform, from, to);
        return meets == RayMeets::Maybe || meets == RayMeets::Unknown;
    }
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const RayMeets meets =
            RayAgainst(*compound.getChildShape(i), transform * compound.getChildTransform(i), from, to);
        // Starting inside one part is no reason to skip a compound, since the ray may go on to hit
        // another part. The hit on the part it starts in is refused later, in addSingleResult.
        if (meets != RayMeets::PassesWide)
            return true;
    }
    return false;
}

// A stable sort that leaves a list of one alone (the library's sort takes a buffer even then, and
// most queries find one thing).
template <class T, class Less> void SortFew(std::vector<T>& items, Less less) {
    if (items.size() > 1)
        std::stable_sort(items.begin(), items.end(), less);
}

RaycastHit MakeHit(Collider& collider, Vector3 point, Vector3 normal, float distance) {
    RaycastHit hit;
    hit.collider = &collider;
    hit.rigidbody = collider.GetAttachedRigidbody();
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    return hit;
}

// Nearest hits along a ray, at most one per collider.
struct RayCallback : btCollisionWorld::RayResultCallback {
    Physics::Filter filter;
    btVector3 from;
    btVector3 to;
    float length = 0.0f;
    bool all = false;
    std::vector<RaycastHit> hits;

    // The direction must have unit length, because length turns Bullet's fractions back into
    // distances: a fraction of 0.25 on a ray of 20 is a hit at 5.
    RayCallback(const Physics::Filter& f, Vector3 origin, Vector3 direction, float distance, bool everyHit)
        : filter(f), from(ToBt(origin)), to(ToBt(origin + direction * distance)), length(distance),
          all(everyHit) {
        // Triangles facing away from the ray are passed over, so a ray starting within a closed
        // mesh leaves it without a hit.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }

    // Bullet tests every object whose box the ray crosses: the caster's own capsule and what the
    // ray passes wide of are left out first.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // The filter goes first, as it is cheaper than the geometry and also refuses objects
        // without an actor.
        return MayReport(proxy, filter) && RayMayReport(proxy, from, to);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int index = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = Accept(r.m_collisionObject, index, filter);
        // Returning the unchanged fraction keeps a refused hit from shortening the ray, so
        // colliders behind it can still be found.
        if (collider == nullptr || StartsInside(r.m_collisionObject, index, from, 0))
            return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const float fraction = r.m_hitFraction;
        RaycastHit hit = MakeHit(*collider, FromBt(from.lerp(to, fraction)), FromBt(normal.normalized()),
                                 fraction * length);
        // Several triangles of a mesh or parts of a compound can report the same collider, so its
        // entry is replaced only by a nearer hit. Without the all flag, the list holds at most one
        // entry, the nearest so far.
        auto same = std::find_if(hits.begin(), hits.end(),
                                 [collider](const RaycastHit& h) { return h.collider == collider; });
        if (same != hits.end()) {
            if (hit.distance < same->distance)
                *same = hit;
        } else if (all || hits.empty()) {
            hits.push_back(hit);
        } else if (hit.distance < hits.front().distance) {
            hits.front() = hit;
        }
        // When every hit is wanted the fraction must stay put, since lowering it would make Bullet
        // skip whatever lies farther away. For a single hit, shrinking it is what saves that work.
        if (all)
            return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        m_closestHitFraction = std::min(m_closestHitFraction, fraction);
        return m_closestHitFraction;
    }
};

std::vector<RaycastHit> CastRay(Vector3 origin, Vector3 direction, float maxDistance,
                                const Physics::Filter& filter, bool all) {
    Query query;
    const Vector3 unit = direction.Normalized();
    // Cuts the default of infinity down to a finite end point. A NaN distance comes through
    // std::min unchanged and is turned away below, because the check asks for "not greater than
    // zero".
    const float distance = std::min(maxDistance, kLongestRay);
    if (query.World() == nullptr || unit == Vector3::Zero() || !(distance > 0.0f))
        return {};
    RayCallback callback(filter, origin, unit, distance, all);
    query.Run([&](btCollisionWorld& world) { world.rayTest(callback.from, callback.to, callback); });
    // Bullet reports hits in no useful order, so the order by distance comes from here.
    SortFew(callback.hits, [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    // A member of a local object is not moved by a plain return, so without std::move the list
    // would be copied.
    return std::move(callback.hits);
}

// The first collider a convex shape meets along a sweep.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    Physics::Filter filter;
    btVector3 direction;
    btVector3 start;
    float radius = 0.0f;
    bool skipOverlapping = false; // a sphere cast ignores what it starts in
    bool facingOnly = false;      // the controller meets only surfaces that face its motion
    std::optional<RaycastHit> best;
    float distance = 0.0f;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return MayReport(proxy, filter); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const int index = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = Accept(r.m_hitCollisionObject, index, filter);
        if (collider == nullptr)
            return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        normal.safeNormalize();
        // Zero is refused along with positive values: moving along a wall gives a dot product of
        // 0, and a wall merely slid along must not stop the motion.
        if (facingOnly && normal.dot(direction) >= 0)
            return m_closestHitFraction;
        // Tests a sphere at the sweep's starting point, which matches a sphere cast exactly. For a
        // longer shape it would cover just the middle.
        if (skipOverlapping && StartsInside(r.m_hitCollisionObject, index, start, radius))
            return m_closestHitFraction;
        // The first accepted hit is taken whatever its fraction. After that a hit must be at least
        // as near, and one at the same fraction replaces the earlier one.
        if (r.m_hitFraction > m_closestHitFraction && best)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        best = MakeHit(*collider, FromBt(r.m_hitPointLocal), FromBt(normal), r.m_hitFraction * distance);
        return m_closestHitFraction;
    }
};

bool Sweep(const btConvexShape& shape, const btTransform& from, Vector3 direction, float distance,
           SweepCallback& callback, RaycastHit& hit) {
    Query query;
    const Vector3 unit = direction.Normalized();
    distance = std::min(distance, kLongestRay);
    if (query.World() == nullptr || unit == Vector3::Zero() || !(distance > 0.0f))
        return false;
    // These three fields must be set before the test runs, since addSingleResult reads them.
    // Callers fill in the filter, the radius and the flags.
    callback.direction = ToBt(unit);
    callback.start = from.getOrigin();
    callback.distance = distance;
    btTransform to = from;
    // The origin alone moves, so the shape keeps its orientation along the whole sweep.
    to.setOrigin(from.getOrigin() + ToBt(unit * distance));
    query.Run([&](btCollisionWorld& world) { world.convexSweepTest(&shape, from, to, callback); });
    if (!callback.best)
        return false;
    // Written on success only; after a miss the caller's hit keeps its old contents.
    hit = *callback.best;
    return true;
}

// Every collider a query shape overlaps.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    Physics::Filter filter;
    const btCollisionObject* query = nullptr;
    std::vector<Physics::Overlap> overlaps;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return MayReport(proxy, filter); }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Contact points can also describe shapes that are near but apart, with a positive
        // distance. Exact touching, at 0, still counts as an overlap.
        if (cp.getDistance() > 0)
            return 0;
        // The probe may be on either side of the pair, so the index, the normal and the point all
        // have to be picked by this flag.
        const bool queryIsA = w0->getCollisionObject() == query;
        const btCollisionObject* other = queryIsA ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* collider = Accept(other, queryIsA ? index1 : index0, filter);
        if (collider == nullptr)
            return 0;
        // The manifold's normal points from B to A: turn it to point out of the other collider.
        const btVector3 out = queryIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        const float depth = -cp.getDistance();
        auto same = std::find_if(overlaps.begin(), overlaps.end(),
                                 [collider](const Physics::Overlap& o) { return o.collider == collider; });
        // Keeps the deepest contact for each collider: depths of 0.02 and then 0.05 leave 0.05,
        // and a second contact of 0.05 changes nothing.
        if (same != overlaps.end() && same->depth >= depth)
            return 0;
        Physics::Overlap overlap{collider, FromBt(out), depth,
                                 FromBt(queryIsA ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA())};
        if (same != overlaps.end()) {
            *same = overlap;
        } else {
            overlaps.push_back(overlap);
        }
        return 0;
    }
};

std::vector<Physics::Overlap> Overlaps(btConvexShape& shape, const btTransform& transform,
                                       const Physics::Filter& filter) {
    Query query;
    if (query.World() == nullptr)
        return {};
    // The probe is never added to the world, and it borrows the shape, which has to live until the
    // test is over.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(transform);
    OverlapCallback callback;
    callback.filter = filter;
    callback.query = &probe;
    query.Run([&](btCollisionWorld& world) { world.contactTest(&probe, callback); });
    // Sorting by instance id makes the result independent of the order in which Bullet visits the
    // objects.
    SortFew(callback.overlaps, [](const Physics::Overlap& a, const Physics::Overlap& b) {
        return a.collider->GetInstanceId() < b.collider->GetInstanceId();
    });
    return std::move(callback.overlaps);
}

// A capsule between two hemisphere centres, and its pose.
struct CapsuleQuery {
    btCapsuleShape shape;
    btTransform transform;

    // Bullet's capsule stands along y, and its height is the distance between the hemisphere
    // centres, not the full length. Centres at (0,0.5,0) and (0,1.5,0) with radius 0.5 give a
    // height of 1 about (0,1,0), 2 units tall in all.
    CapsuleQuery(Vector3 p1, Vector3 p2, float radius)
        : shape(std::max(radius, 1e-4f), (p2 - p1).Magnitude()),
          transform(ToBt(Quaternion::FromToRotation(Vector3::Up(), p2 - p1)), ToBt((p1 + p2) * 0.5f)) {}
};

} // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits =
        CastRay(origin, direction, maxDistance, MakeFilter(layerMask, triggers), false);
    if (hits.empty())
        return false;
    hit = hits.front();
    return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            LayerMask layerMask, QueryTriggerInteraction triggers) {
    return CastRay(origin, direction, maxDistance, MakeFilter(layerMask, triggers), true);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         LayerMask layerMask, QueryTriggerInteraction triggers) {
    // The floor of 1e-4 gives Bullet a solid shape even for a radius of 0, while callback.radius
    // keeps the caller's own value for the inside test.
    btSphereShape sphere(std::max(radius, 1e-4f));
    SweepCallback callback;
    callback.filter = MakeFilter(layerMask, triggers);
    callback.radius = radius;
    callback.skipOverlapping = true;
    return Sweep(sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)), direction, maxDistance,
                 callback, hit);
}

bool Physics::CheckSphere(Vector3 position, float radius, LayerMask layerMask,
                          QueryTriggerInteraction triggers) {
    btSphereShape sphere(std::max(radius, 1e-4f));
    // Collects the full overlap list just to see whether it is empty, so this costs as much as
    // OverlapSphere.
    return !Overlaps(sphere, btTransform(btQuaternion::getIdentity(), ToBt(position)),
                     MakeFilter(layerMask, triggers))
                .empty();
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, LayerMask layerMask,
                                              QueryTriggerInteraction triggers) {
    btSphereShape sphere(std::max(radius, 1e-4f));
    std::vector<Collider*> out;
    // Each collider appears once, as the callback merges its contacts, and the order by instance
    // id carries over.
    for (const Overlap& o : Overlaps(sphere, btTransform(btQuaternion::getIdentity(), ToBt(position)),
                                     MakeFilter(layerMask, triggers))) {
        out.push_back(o.collider.Get());
    }
    return out;
}

Vector3 Physics::GetGravity() {
    // Without an engine the answer is a fixed default, and SetGravity does nothing, so a value set
    // then is not remembered.
    return Engine::HasCurrent() ? Engine::Current().GetSettings().gravity : Vector3(0, -9.81f, 0);
}

void Physics::SetGravity(Vector3 gravity) {
    if (Engine::HasCurrent())
        Engine::Current().GetSettings().gravity = gravity;
}

bool Physics::CapsuleSweep(Vector3 p1, Vector3 p2, float radius, Vector3 direction, float distance,
                           const Filter& filter, RaycastHit& hit) {
    CapsuleQuery capsule(p1, p2, radius);
    SweepCallback callback;
    callback.filter = filter;
    callback.radius = radius;
    // Only the facing rule is switched on; skipOverlapping stays off. The caller's filter is used
    // as it stands, without consulting the project settings about triggers.
    callback.facingOnly = true;
    return Sweep(capsule.shape, capsule.transform, direction, distance, callback, hit);
}

std::vector<Physics::Overlap> Physics::CapsuleOverlaps(Vector3 p1, Vector3 p2, float radius,
                                                       const Filter& filter) {
    CapsuleQuery capsule(p1, p2, radius);
    return Overlaps(capsule.shape, capsule.transform, filter);
}

} // namespace engine
