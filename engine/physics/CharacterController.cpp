#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/internal/ContactTracker.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

CATGAME_REGISTER_TYPE(CharacterController, Collider) {
    type.Field("radius", &CharacterController::radius);
    type.Field("height", &CharacterController::height);
    type.Field("center", &CharacterController::center);
    type.Field("skinWidth", &CharacterController::skinWidth);
    type.Field("stepOffset", &CharacterController::stepOffset);
    type.Field("slopeLimit", &CharacterController::slopeLimit);
    type.Field("minMoveDistance", &CharacterController::minMoveDistance);
}

namespace {

constexpr int kMaxSlides = 4;
// Kept between the swept capsule (radius + skin) and what it meets.
constexpr float kContactGap = 0.001f;
// A touched surface whose normal leans this much up (or down) is below (or above) the capsule.
constexpr float kFlagNormal = 0.1f;

// One Move: the capsule swept from pass to pass, and what it touched.
class Mover {
public:
    Mover(CharacterController& cc, const ColliderGeometry& g, Quaternion rotation)
        : controller(cc), radius(g.radius), halfSegment(g.CapsuleHalfSegment()),
          centerOffset(rotation * g.center), skin(std::max(0.0f, cc.skinWidth)),
          stepOffset(std::max(0.0f, cc.stepOffset)),
          cosSlope(std::cos(Mathf::Clamp(cc.slopeLimit, 0.0f, 90.0f) * Mathf::kDeg2Rad)) {
        const int layer = cc.GetGameObject().GetLayer();
        filter.layers = LayerMask(
            Engine::Current().GetSettings().layerCollisionMask[static_cast<std::size_t>(layer & 31)]);
        filter.hitTriggers = false;
        filter.ignoreUnder = &cc.GetTransform();
    }

    /// Down is a fall; Land is the way down after a step's lift, where an edge under the front of
    /// the capsule may carry it up onto a step.
    enum class Pass { Up, Side, Down, Land };

    // Pushes the capsule out of what it overlaps (moved into it, or placed there).
    void Depenetrate(Vector3& position) {
        for (int i = 0; i < kMaxSlides; ++i) {
            const float probe = radius + skin - 2.0f * kContactGap;
            std::vector<Physics::Overlap> overlaps =
                Physics::CapsuleOverlaps(Bottom(position), Top(position), probe, filter);
            if (overlaps.empty())
                return;
            const Physics::Overlap* deepest = &overlaps.front();
            for (const Physics::Overlap& o : overlaps) {
                Touch(o.collider.Get(), o.point, o.normal);
                if (o.depth > deepest->depth)
                    deepest = &o;
            }
            position += deepest->normal * (deepest->depth + 2.0f * kContactGap);
        }
    }

    // Lifts the capsule for a step, as far as the space above allows; returns the height gained.
    float StepUp(Vector3& position) {
        if (stepOffset <= 0.0f)
            return 0.0f;
        const float before = position.y;
        RaycastHit hit;
        Advance(position, Vector3::Up() * stepOffset, hit);
        return position.y - before;
    }

    // Moves by `delta`, sliding along what it meets. A walkable surface met going down ends it.
    // Returns whether a surface too steep to stand on turned it.
    bool Slide(Vector3& position, Vector3 delta, Pass pass) {
        Vector3 remaining = delta;
        bool steep = false;
        for (int i = 0; i < kMaxSlides && remaining.SqrMagnitude() > 1e-12f; ++i) {
            RaycastHit hit;
            const float length = remaining.Magnitude();
            const float travelled = Advance(position, remaining, hit);
            if (travelled >= length)
                return steep;
            Touch(hit.collider.Get(), hit.point, hit.normal);
            Vector3 normal = hit.normal;
            const Vector3 leftover = remaining * (1.0f - travelled / length);
            const bool walkable = IsWalkable(hit, position, pass != Pass::Down);
            if ((pass == Pass::Down || pass == Pass::Land) && walkable)
                return steep;
            steep = steep || !walkable;
            if (pass == Pass::Side && !walkable) {
                // Too steep to climb: it stands like a wall.
                normal = Vector3(normal.x, 0.0f, normal.z).Normalized();
                if (normal == Vector3::Zero())
                    return steep;
            }
            remaining = Vector3::ProjectOnPlane(leftover, normal);
            if (pass == Pass::Side && !walkable && remaining.y > 0.0f)
                remaining.y = 0.0f;
        }
        return steep;
    }

    CollisionFlags GetFlags() const { return flags; }
    const std::vector<ControllerColliderHit>& GetHits() const { return hits; }

private:
    Vector3 Center(Vector3 position) const { return position + centerOffset; }
    Vector3 Bottom(Vector3 position) const { return Center(position) - Vector3::Up() * halfSegment; }
    Vector3 Top(Vector3 position) const { return Center(position) + Vector3::Up() * halfSegment; }

    // Sweeps the skin-wide capsule along `delta` and moves it up to what it meets; returns how far.
    float Advance(Vector3& position, Vector3 delta, RaycastHit& hit) {
        const float length = delta.Magnitude();
        if (length <= 1e-6f)
            return length;
        const Vector3 direction = delta / length;
        if (!Physics::CapsuleSweep(Bottom(position), Top(position), radius + skin, direction, length, filter,
                                   hit)) {
            position += delta;
            return length;
        }
        const float travelled = std::clamp(hit.distance - kContactGap, 0.0f, length);
        position += direction * travelled;
        return travelled;
    }

    // Walkable: the contact is within the slope limit, or, with `onEdges`, the touched surface is
    // (the contact on an edge leans): a ray just beside the contact, away from the capsule, finds
    // the surface. A fall takes only the contact: an edge under the side of the capsule would
    // otherwise hold it in the air against the thing's side.
    bool IsWalkable(const RaycastHit& hit, Vector3 position, bool onEdges) const {
        if (hit.normal.y >= cosSlope - 1e-4f)
            return true;
        if (hit.normal.y <= 0.0f || !onEdges)
            return false;
        Vector3 outward = hit.point - Center(position);
        outward = Vector3(outward.x, 0.0f, outward.z).Normalized();
        RaycastHit surface;
        const Vector3 origin = hit.point + outward * 0.01f + Vector3::Up() * 0.05f;
        if (!Physics::CapsuleSweep(origin, origin, 0.001f, Vector3::Down(), 0.1f, filter, surface))
            return false;
        return surface.collider == hit.collider && surface.normal.y >= cosSlope - 1e-4f;
    }

    void Touch(Collider* collider, Vector3 point, Vector3 normal) {
        if (collider == nullptr)
            return;
        if (normal.y > kFlagNormal) {
            flags = flags | CollisionFlags::Below;
        } else if (normal.y < -kFlagNormal) {
            flags = flags | CollisionFlags::Above;
        } else {
            flags = flags | CollisionFlags::Sides;
        }
        for (const ControllerColliderHit& h : hits) {
            if (h.collider == collider)
                return;
        }
        ControllerColliderHit hit;
        hit.collider = collider;
        hit.rigidbody = collider->GetAttachedRigidbody();
        hit.controller = &controller;
        hit.point = point;
        hit.normal = normal;
        hits.push_back(hit);
    }

    CharacterController& controller;
    Physics::Filter filter;
    float radius;
    float halfSegment;
    Vector3 centerOffset;
    float skin;
    float stepOffset;
    float cosSlope;
    CollisionFlags flags = CollisionFlags::None;
    std::vector<ControllerColliderHit> hits;
};

} // namespace

CollisionFlags CharacterController::Move(Vector3 motion) {
    if (!IsActiveAndEnabled() || !IsInWorld())
        return CollisionFlags::None;
    Transform& transform = GetTransform();
    const Vector3 start = transform.GetPosition();
    const float dt = Time::GetDeltaTime();
    if (motion.Magnitude() < minMoveDistance) {
        velocity = Vector3::Zero();
        return CollisionFlags::None;
    }

    Mover mover(*this, GetGeometry(), transform.GetRotation());
    Vector3 position = start;
    mover.Depenetrate(position);
    const Vector3 horizontal(motion.x, 0.0f, motion.z);
    if (motion.y > 0.0f)
        mover.Slide(position, Vector3::Up() * motion.y, Mover::Pass::Up);
    // Walking on the ground it first lifts by the step offset, moves, and comes down again. When
    // it comes down on something too steep to stand on, the obstacle was no step: it moves again
    // without the lift.
    const Vector3 unlifted = position;
    const float fall = std::max(0.0f, -motion.y);
    const float lifted = grounded && horizontal.SqrMagnitude() > 1e-12f ? mover.StepUp(position) : 0.0f;
    mover.Slide(position, horizontal, Mover::Pass::Side);
    const bool steep = mover.Slide(position, Vector3::Down() * (lifted + fall),
                                   lifted > 0.0f ? Mover::Pass::Land : Mover::Pass::Down);
    if (lifted > 0.0f && steep) {
        position = unlifted;
        mover.Slide(position, horizontal, Mover::Pass::Side);
        mover.Slide(position, Vector3::Down() * fall, Mover::Pass::Down);
    }

    if (!(position == start))
        transform.SetPosition(position);
    PhysicsWorld::OfCurrentEngine().PlaceController(*this);
    flags = mover.GetFlags();
    grounded = HasFlag(flags, CollisionFlags::Below);
    velocity = dt > 0.0f ? (position - start) / dt : Vector3::Zero();

    const Vector3 direction = motion.Normalized();
    const float moved = (position - start).Magnitude();
    for (ControllerColliderHit hit : mover.GetHits()) {
        hit.moveDirection = direction;
        hit.moveLength = moved;
        ContactTracker::DeliverTo(GetGameObject(), [&hit](Behaviour& b) { b.OnControllerColliderHit(hit); });
        if (IsDestroyed())
            break;
    }
    return flags;
}

Vector3 CharacterController::GetVelocity() const {
    return IsActiveAndEnabled() ? velocity : Vector3::Zero();
}

ColliderGeometry CharacterController::ComputeGeometry(Vector3 lossyScale) const {
    return CapsuleCollider::CapsuleGeometry(center, radius, height, 1, lossyScale);
}

} // namespace engine
