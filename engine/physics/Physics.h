#pragma once

#include <limits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Transform;

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal, ///< as the project settings' queriesHitTriggers says
    Ignore,
    Collide,
};

/// Queries against the current engine's physics world, as it stands at the moment of the call
/// (transforms moved, colliders switched and objects shown earlier in the frame count). A query
/// never reports a collider its ray or sphere starts inside.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// The nearest collider along the ray within maxDistance.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask layerMask = LayerMask::DefaultRaycastLayers(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                        LayerMask layerMask = LayerMask::DefaultRaycastLayers(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask layerMask = LayerMask::DefaultRaycastLayers(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider along the ray, nearest first (one hit per collider).
    static std::vector<RaycastHit>
    RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
               LayerMask layerMask = LayerMask::DefaultRaycastLayers(),
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The first collider a sphere of `radius` meets when swept from `origin`; `hit.point` lies on
    /// that collider, `hit.distance` is how far the sphere's centre travelled.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = kInfinity,
                           LayerMask layerMask = LayerMask::DefaultRaycastLayers(),
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Whether any collider overlaps the sphere.
    static bool CheckSphere(Vector3 position, float radius,
                            LayerMask layerMask = LayerMask::DefaultRaycastLayers(),
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider overlapping the sphere, in the order the colliders were created.
    static std::vector<Collider*>
    OverlapSphere(Vector3 position, float radius, LayerMask layerMask = LayerMask::Everything(),
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// The project settings' gravity.
    static Vector3 GetGravity();
    static void SetGravity(Vector3 gravity);

    /// What a query may report, for the character controller's own sweeps.
    struct Filter {
        LayerMask layers = LayerMask::Everything();
        bool hitTriggers = false;
        /// Colliders on this object or under it are not reported.
        const Transform* ignoreUnder = nullptr;
    };
    /// A capsule (hemisphere centres p1 and p2) swept along `direction` for `distance`: the first
    /// collider met whose surface faces the motion. Starting inside a collider does not count.
    static bool CapsuleSweep(Vector3 p1, Vector3 p2, float radius, Vector3 direction, float distance,
                             const Filter& filter, RaycastHit& hit);
    /// A collider the capsule overlaps: `normal` is the way out of it and `depth` how far.
    struct Overlap {
        Ref<Collider> collider;
        Vector3 normal;
        float depth = 0.0f;
        Vector3 point;
    };
    static std::vector<Overlap> CapsuleOverlaps(Vector3 p1, Vector3 p2, float radius, const Filter& filter);
};

} // namespace engine
