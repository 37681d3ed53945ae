#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/internal/ContactTracker.h"
#include "engine/physics/Pose.h"

namespace engine {

struct ColliderGeometry;
struct PhysicsActor;

/// The Bullet side of the physics world: one dynamics world and its shapes, objects and
/// constraints behind handles of our own, so that no header names a Bullet type. PhysicsWorld
/// decides what exists and where it is; this class carries it out. Handles free their Bullet
/// objects (taking them out of the world first).
class BulletScene {
public:
    struct Shape;
    struct Object;
    struct Constraint;
    struct ShapeDeleter {
        void operator()(Shape* shape) const;
    };
    struct ObjectDeleter {
        void operator()(Object* object) const;
    };
    struct ConstraintDeleter {
        void operator()(Constraint* constraint) const;
    };
    using ShapePtr = std::unique_ptr<Shape, ShapeDeleter>;
    using ObjectPtr = std::unique_ptr<Object, ObjectDeleter>;
    using ConstraintPtr = std::unique_ptr<Constraint, ConstraintDeleter>;

    struct BodySettings {
        float mass = 1.0f;
        bool kinematic = false;
        bool hasSolids = true; ///< false: no collider, an inertia of its own
        Vector3 gravity;
        float drag = 0.0f;
        float angularDrag = 0.0f;
        float fixedStep = 0.02f;
        float friction = 0.6f;
        float restitution = 0.0f;
    };

    struct JointSettings {
        enum class Kind { Ball, Hinge, ConeTwist };
        Kind kind = Kind::Ball;
        /// The joint frame (x: the joint axis, y: the swing axis) in each body's centre-of-mass
        /// frame; in the world's frame for `b` when there is no second body.
        Pose frameInA;
        Pose frameInB;
        bool useLimits = false;
        float minAngle = 0.0f; ///< degrees, hinge
        float maxAngle = 0.0f;
        float swing1Limit = 0.0f; ///< degrees, cone twist: about the frame's y
        float swing2Limit = 0.0f; ///< about the frame's z
        float twistLimit = 0.0f;  ///< about the frame's x
        bool enableCollision = false;
    };

    BulletScene();
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    /// Bit j of [i]: layers i and j collide. Read when pairs are first found.
    void SetLayerMatrix(const std::array<std::uint32_t, 32>& matrix);

    /// A collider's solid, centred on its geometry's centre; a mesh becomes its convex hull when
    /// `asHull` or the geometry asks for it.
    static ShapePtr CreateShape(const ColliderGeometry& geometry, bool asHull);
    /// Shapes placed in one frame; they must outlive it.
    static ShapePtr CreateCompound(const std::vector<std::pair<const Shape*, Pose>>& parts);
    /// A shape with no volume, for a body without colliders.
    static ShapePtr CreateEmpty();

    /// A static collider, a trigger or a controller's capsule, as `actor` says; not yet in the world.
    ObjectPtr CreateCollider(const Shape& shape, const PhysicsActor& actor, Pose pose, float friction,
                             float restitution);
    /// A rigid body, dynamic or kinematic; not yet in the world.
    ObjectPtr CreateBody(const Shape& shape, const PhysicsActor& actor, Pose pose,
                         const BodySettings& settings);
    void Add(Object& object);
    void Remove(Object& object);

    /// A static object or a trigger moves there at once; a kinematic body moves there over the next
    /// step (its velocity follows); a dynamic body jumps there keeping its velocity.
    void Place(Object& object, Pose pose);
    static Pose GetPose(const Object& object);
    static bool IsKinematic(const Object& object);
    /// Simulated in the next step (not asleep).
    static bool IsAwake(const Object& object);
    static bool IsSleeping(const Object& object);
    static void Wake(Object& object);
    static void Sleep(Object& object);
    static Vector3 GetVelocity(const Object& object);
    static void SetVelocity(Object& object, Vector3 velocity);
    static Vector3 GetAngularVelocity(const Object& object);
    static void SetAngularVelocity(Object& object, Vector3 angularVelocity);
    /// Velocity changes by impulse / mass at once; a force acts over the next step.
    static void ApplyImpulse(Object& object, Vector3 impulse);
    static void ApplyForce(Object& object, Vector3 force);
    static void SetGravity(Object& object, Vector3 gravity);
    /// Our drag slows a body by 1 / (1 + drag * dt) per step.
    static void SetDamping(Object& object, float drag, float angularDrag, float fixedStep);
    static void SetMaterial(Object& object, float friction, float restitution);

    /// A joint between two bodies in the world (`b` nullptr: fixed to the world), in the world at once.
    ConstraintPtr CreateConstraint(const JointSettings& settings, Object& a, Object* b);

    void Step(float dt);
    /// Feeds the tracker every point the narrow phase keeps after a step; `sideOf` tells the
    /// collider behind part `index` of an actor (false for none).
    void
    ScanContacts(ContactTracker& tracker,
                 const std::function<bool(const PhysicsActor&, int, ContactTracker::Side&)>& sideOf) const;

private:
    friend struct BulletSceneAccess;
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace engine
