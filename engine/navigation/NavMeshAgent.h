#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshLocation.h"

namespace engine {

class NavMesh;

/// Walks its object over the navigation mesh to a destination, turning it towards travel. Paths are
/// found at once: after SetDestination the remaining distance is that of the new path and nothing
/// is ever pending. The agent moves in Phase::Navigation (after Update, delayed calls, routines and
/// tweens); a stopped or disabled agent leaves its object alone.
///
/// The agent is bound to the mesh where its object stands, within the mesh's agent radius
/// horizontally and half its agent height vertically. Moving the object by other means re-binds it
/// there; farther away it is off the mesh (IsOnNavMesh false) and does not walk until warped back.
class NavMeshAgent : public Behaviour {
public:
    float speed = 3.5f;            ///< m/s, top walking speed
    float angularSpeed = 120.0f;   ///< degrees/s, turning speed about the vertical
    float acceleration = 8.0f;     ///< m/s², speeding up and braking
    float stoppingDistance = 0.0f; ///< m: arrived once the path left is this short

    /// Routes to the mesh point nearest `target` (within 1 m horizontally, 2 m vertically). Keeps the
    /// stop flag. Ignored (false) when the agent is disabled or inactive, off the mesh, or no mesh
    /// point lies near the target: the previous path then stays.
    bool SetDestination(Vector3 target);
    /// The destination on the mesh; the object's position when there is no path.
    [[nodiscard]] Vector3 GetDestination() const;
    /// Drops the path: remaining distance 0, no path.
    void ResetPath();

    /// A stopped agent keeps its destination and path but does not move or turn its object.
    /// Enabling the agent clears the flag.
    [[nodiscard]] bool IsStopped() const { return stopped; }
    void SetStopped(bool value);

    /// Length of the path left, 0 with no path (never routed, arrived with stoppingDistance 0, reset).
    [[nodiscard]] float GetRemainingDistance() const { return hasPath ? remainingDistance : 0.0f; }
    [[nodiscard]] bool HasPath() const { return hasPath; }
    /// Always false: paths are computed in the call that asks for them.
    [[nodiscard]] bool IsPathPending() const { return false; }
    /// Active, enabled and bound to the mesh at its object's position.
    [[nodiscard]] bool IsOnNavMesh() const;
    /// World velocity of the last move, m/s (zero when it did not move).
    [[nodiscard]] Vector3 GetVelocity() const { return velocity; }
    /// The corners left on the path, the last being the destination (empty with no path).
    [[nodiscard]] const std::vector<Vector3>& GetPathCorners() const { return corners; }

    /// Places the agent and its object at the mesh point nearest `position` (within the binding
    /// distance) without walking, keeping its destination. False, moving nothing, when the agent
    /// is disabled or no mesh lies there.
    bool Warp(Vector3 position);

    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnAttached() override;

private:
    friend class NavMesh;
    /// One frame of walking; called by NavMesh for an active, enabled agent.
    void Step(NavMesh& mesh, float dt);
    /// Re-binds when the mesh changed or the object was moved by someone else.
    void Sync(const NavMesh& mesh) const;
    void Bind(const NavMesh& mesh, Vector3 position) const;
    /// Recomputes the path from the bound location; drops it when no path is left.
    void Replan(const NavMesh& mesh);
    void WriteTransform(Vector3 position, float yawDelta);
    void Halt();
    /// The corners from the bound location to `to`, as the mesh's path search gives them. A search
    /// from and to the same places on the same mesh as the last one that succeeded (a destination
    /// set in the frame's scripts, then the walk's own search) is answered from that one.
    bool FindCorners(const NavMesh& mesh, const NavMeshLocation& to, std::vector<Vector3>& out);

    bool stopped = false;
    bool hasPath = false;
    Vector3 requestedDestination;
    NavMeshLocation destination;
    std::uint64_t destinationMeshVersion = 0;
    std::vector<Vector3> corners;
    float remainingDistance = 0.0f;
    float currentSpeed = 0.0f;
    Vector3 velocity;

    // Binding to the mesh, refreshed lazily (also from const queries).
    mutable bool onMesh = false;
    mutable NavMeshLocation location;
    mutable std::uint64_t boundMeshVersion = 0;
    mutable std::uint64_t seenTransformVersion = 0;
    mutable bool bound = false;

    struct Search {
        const NavMesh* mesh = nullptr;
        std::uint64_t meshVersion = 0;
        NavMeshLocation from;
        NavMeshLocation to;
        std::vector<Vector3> corners;
    };
    Search lastSearch; // the last search that found a path
    struct Goal {
        const NavMesh* mesh = nullptr;
        std::uint64_t meshVersion = 0;
        Vector3 target;
        std::optional<NavMeshLocation> found;
    };
    Goal lastGoal;                     // where the last destination asked for lies on the mesh
    std::vector<Vector3> spareCorners; // a new path is found in here, then swapped in
};

} // namespace engine
