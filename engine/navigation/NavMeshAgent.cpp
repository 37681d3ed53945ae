/*
 * Moves an agent along a path of corners over the navigation mesh and writes the result to its
 * object's transform. Binding is lazy: Sync compares version numbers of the mesh and the
 * transform, and Bind looks up the place on the mesh again when either has changed. SetDestination
 * stores a goal and a path, then Step runs Sync, Replan, the move, WriteTransform and Replan
 * again. The bound location is the starting point of path searches and moves, so it must be
 * current before they run. Two small caches, lastGoal and lastSearch, answer repeated lookups
 * while the mesh version stays the same.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

namespace {

// Closer than this to the end of the path counts as standing on it.
constexpr float kArrivalSnap = 1e-3f;

float HorizontalDistance(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

float PathLength(Vector3 from, const std::vector<Vector3>& corners) {
    float length = 0.0f;
    for (const Vector3& corner : corners) {
        length += Vector3::Distance(from, corner);
        from = corner;
    }
    return length;
}

// The point `distance` metres along the polyline from `from` through `corners`.
Vector3 PointAlong(Vector3 from, const std::vector<Vector3>& corners, float distance) {
    // From (0,0,0) through (3,0,0) and (3,0,4) with distance 5, the first leg uses up 3 and the
    // point lies 2 along the second, at (3,0,2). The d > 0 test keeps a corner equal to the start
    // from dividing by zero. A distance past the end gives the last corner.
    for (const Vector3& corner : corners) {
        const float d = Vector3::Distance(from, corner);
        if (d >= distance && d > 0.0f) {
            return from + (corner - from) * (distance / d);
        }
        distance -= d;
        from = corner;
    }
    return from;
}

// Degrees about the vertical, 0 along +z, 90 along +x.
float Yaw(Vector3 direction) {
    return std::atan2(direction.x, direction.z) * Mathf::kRad2Deg;
}

NavMesh* FindMesh() {
    return Engine::HasCurrent() ? Engine::Current().FindSubsystem<NavMesh>() : nullptr;
}

} // namespace

void NavMeshAgent::OnAttached() {
    // Makes sure the mesh exists before the scene finishes loading, so that it bakes.
    if (Engine::HasCurrent()) {
        NavMesh::Current();
    }
}

void NavMeshAgent::OnEnable() {
    stopped = false;
    bound = false; // bind afresh where the object now stands
    Halt();
}

// The goal and search caches survive disabling; their mesh version and place checks decide whether
// they still apply.
void NavMeshAgent::OnDisable() {
    ResetPath();
    bound = false;
    onMesh = false;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    NavMesh* mesh = FindMesh();
    if (!IsActiveAndEnabled() || mesh == nullptr || !mesh->IsBaked()) {
        return false;
    }
    // The object may have been moved since the last look, so the binding is refreshed before
    // onMesh is read.
    Sync(*mesh);
    if (!onMesh) {
        return false;
    }
    // Scripts ask for the same destination frame after frame: its place on the mesh stands until
    // the mesh changes.
    if (!(lastGoal.mesh == mesh && lastGoal.meshVersion == mesh->GetVersion() && lastGoal.target == target)) {
        // A target with no mesh nearby is remembered too, as an empty result, so asking for it
        // again costs no new lookup until the mesh version changes.
        lastGoal = {mesh, mesh->GetVersion(), target,
                    mesh->GetGraph().FindNearest(target, NavMesh::kProjectionExtents)};
    }
    const std::optional<NavMeshLocation>& goal = lastGoal.found;
    // The search writes into the spare buffer, so a failure leaves the current path as it was.
    std::vector<Vector3>& newCorners = spareCorners;
    if (!goal || !FindCorners(*mesh, *goal, newCorners)) {
        return false;
    }
    // The raw target is kept beside the projected one, because Replan projects it afresh after a
    // new bake.
    requestedDestination = target;
    destination = *goal;
    destinationMeshVersion = mesh->GetVersion();
    // Swapping lets both buffers keep their capacity for later searches.
    corners.swap(newCorners);
    remainingDistance = PathLength(location.position, corners);
    hasPath = true;
    return true;
}

Vector3 NavMeshAgent::GetDestination() const {
    return hasPath ? destination.position : GetTransform().GetPosition();
}

void NavMeshAgent::ResetPath() {
    hasPath = false;
    corners.clear();
    remainingDistance = 0.0f;
    Halt();
}

// Clearing the flag leaves the speed at 0, so a released agent accelerates from rest.
void NavMeshAgent::SetStopped(bool value) {
    stopped = value;
    if (stopped) {
        Halt();
    }
}

bool NavMeshAgent::IsOnNavMesh() const {
    const NavMesh* mesh = FindMesh();
    if (!IsActiveAndEnabled() || mesh == nullptr || !mesh->IsBaked()) {
        return false;
    }
    Sync(*mesh);
    return onMesh;
}

bool NavMeshAgent::Warp(Vector3 position) {
    NavMesh* mesh = FindMesh();
    if (!IsActiveAndEnabled() || mesh == nullptr || !mesh->IsBaked()) {
        return false;
    }
    // Binds at the requested position rather than the object's; the transform is written once this
    // has succeeded.
    Bind(*mesh, position);
    if (!onMesh) {
        bound = false; // the object did not move: bind where it stands at the next look
        return false;
    }
    Halt();
    WriteTransform(location.position, 0.0f);
    // Measures the path from the new place now, so that the remaining distance need not wait for
    // the next Step.
    Replan(*mesh);
    return true;
}

void NavMeshAgent::Sync(const NavMesh& mesh) const {
    const Transform& transform = GetTransform();
    if (bound && boundMeshVersion == mesh.GetVersion() &&
        seenTransformVersion == transform.GetWorldVersion()) {
        return;
    }
    Bind(mesh, transform.GetPosition());
}

void NavMeshAgent::Bind(const NavMesh& mesh, Vector3 position) const {
    // Set even if nothing is found below, so that an object off the mesh is not looked up again
    // until it moves or the mesh changes.
    bound = true;
    boundMeshVersion = mesh.GetVersion();
    seenTransformVersion = GetTransform().GetWorldVersion();
    onMesh = false;
    location = {};
    if (!mesh.IsBaked()) {
        return;
    }
    const NavMeshBuildSettings& baked = mesh.GetBakedSettings();
    const float halfHeight = baked.agentHeight * 0.5f;
    const std::optional<NavMeshLocation> found =
        mesh.GetGraph().FindNearest(position, {baked.agentRadius, halfHeight, baked.agentRadius});
    // The search volume is a box, so its corners reach beyond the radius. With radius 0.3, a point
    // 0.25 away in both x and z is about 0.35 away and is refused.
    if (found && HorizontalDistance(found->position, position) <= baked.agentRadius &&
        std::fabs(found->position.y - position.y) <= halfHeight) {
        location = *found;
        onMesh = true;
    }
}

bool NavMeshAgent::FindCorners(const NavMesh& mesh, const NavMeshLocation& to, std::vector<Vector3>& out) {
    auto same = [](const NavMeshLocation& a, const NavMeshLocation& b) {
        return a.polygon == b.polygon && a.position == b.position;
    };
    if (lastSearch.mesh == &mesh && lastSearch.meshVersion == mesh.GetVersion() &&
        same(lastSearch.from, location) && same(lastSearch.to, to)) {
        out = lastSearch.corners;
        return true;
    }
    // A failed search is not recorded, so lastSearch keeps describing the last one that succeeded.
    if (!mesh.GetGraph().FindCorners(location, to, out)) {
        return false;
    }
    // Field by field, so that the corners' room is kept.
    lastSearch.mesh = &mesh;
    lastSearch.meshVersion = mesh.GetVersion();
    lastSearch.from = location;
    lastSearch.to = to;
    lastSearch.corners = out;
    return true;
}

void NavMeshAgent::Replan(const NavMesh& mesh) {
    if (!hasPath) {
        return;
    }
    const NavMeshGraph& graph = mesh.GetGraph();
    if (destinationMeshVersion != mesh.GetVersion()) {
        // The mesh was baked again: find the destination on the new one.
        const std::optional<NavMeshLocation> goal =
            graph.FindNearest(requestedDestination, NavMesh::kProjectionExtents);
        if (!goal) {
            ResetPath();
            return;
        }
        destination = *goal;
        destinationMeshVersion = mesh.GetVersion();
    }
    if (!onMesh || !FindCorners(mesh, destination, corners)) {
        return; // keep the last path while off the mesh
    }
    remainingDistance = PathLength(location.position, corners);
    // A walk that ended at the stopping distance measures a rounding error above it; callers test
    // arrival with remaining <= stoppingDistance, so it must read as arrived.
    const float stopAt = std::max(stoppingDistance, 0.0f);
    // With a stopping distance of 2, a remaining 2.0004 becomes exactly 2.
    if (remainingDistance > stopAt && remainingDistance - stopAt < kArrivalSnap) {
        remainingDistance = stopAt;
    }
}

void NavMeshAgent::Step(NavMesh& mesh, float dt) {
    Sync(mesh);
    if (!onMesh) {
        Halt();
        return;
    }
    Replan(mesh);
    const float toStop = remainingDistance - std::max(stoppingDistance, 0.0f);
    // Arrival is decided by toStop and does not clear hasPath. Later lines divide by dt, so a zero
    // or negative dt must leave here.
    if (!hasPath || stopped || toStop <= 0.0f || dt <= 0.0f) {
        Halt();
        return;
    }

    // Braking uses v = sqrt(2 * a * d). With acceleration 8 and 0.25 m to go the limit is 2 m/s;
    // at a top speed of 3.5 it takes effect in the last 0.77 m or so.
    const float topSpeed = std::max(speed, 0.0f);
    if (acceleration > 0.0f) {
        // Brake so as to come to rest at the stopping distance.
        const float desired = std::min(topSpeed, std::sqrt(2.0f * acceleration * toStop));
        currentSpeed = Mathf::MoveTowards(currentSpeed, desired, acceleration * dt);
    } else {
        // Zero or negative acceleration means full speed at once, with no braking.
        currentSpeed = topSpeed;
    }
    // Capped so that a long frame cannot carry the agent past the stopping distance.
    const float step = std::min(currentSpeed * dt, toStop);
    if (step <= 0.0f) {
        velocity = Vector3::Zero();
        return;
    }

    const Vector3 start = location.position;
    const NavMeshGraph& graph = mesh.GetGraph();
    NavMeshLocation moved = graph.MoveAlongSurface(location, PointAlong(start, corners, step));
    // Puts the final step exactly on the last corner, so that no tiny remainder is left to walk.
    // With a stopping distance above kArrivalSnap the step is too short to get here.
    if (step >= remainingDistance - kArrivalSnap &&
        Vector3::Distance(moved.position, corners.back()) < 0.01f) {
        moved.position = corners.back();
    }
    location = moved;
    // Taken from the distance really covered, which can be less than currentSpeed * dt when the
    // surface move falls short.
    velocity = (moved.position - start) / dt;

    // Turn towards travel, at most angularSpeed this frame.
    Vector3 heading{moved.position.x - start.x, 0.0f, moved.position.z - start.z};
    float yawDelta = 0.0f;
    if (heading.SqrMagnitude() > 1e-12f) {
        const Vector3 forward = GetTransform().GetForward();
        const float currentYaw = Yaw({forward.x, 0.0f, forward.z});
        // The floor at 0 keeps the clamp bounds in order. At 120 degrees/s and a dt of 0.02 the
        // turn is at most 2.4 degrees.
        const float maxTurn = std::max(angularSpeed, 0.0f) * dt;
        yawDelta = std::clamp(Mathf::DeltaAngle(currentYaw, Yaw(heading)), -maxTurn, maxTurn);
    }
    WriteTransform(moved.position, yawDelta);
    // Refreshes corners and remaining distance from the new location; the next Step can then take
    // the same search from lastSearch.
    Replan(mesh);
}

void NavMeshAgent::WriteTransform(Vector3 position, float yawDelta) {
    Transform& transform = GetTransform();
    transform.SetPosition(position);
    if (yawDelta != 0.0f) {
        // Multiplying on the left turns about the world's vertical and keeps any tilt the object
        // has.
        transform.SetRotation(Quaternion::AngleAxis(yawDelta, Vector3::Up()) * transform.GetRotation());
    }
    // Read after the writes, so that Sync does not take the agent's own move for someone else's
    // and bind again.
    seenTransformVersion = transform.GetWorldVersion();
}

// Clears motion but not the path, so a halted agent can resume, starting from rest.
void NavMeshAgent::Halt() {
    currentSpeed = 0.0f;
    velocity = Vector3::Zero();
}

CATGAME_REGISTER_TYPE(NavMeshAgent, Behaviour) {
    type.Field("speed", &NavMeshAgent::speed);
    type.Field("angularSpeed", &NavMeshAgent::angularSpeed);
    type.Field("acceleration", &NavMeshAgent::acceleration);
    type.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    type.Method("ResetPath", &NavMeshAgent::ResetPath);
}

} // namespace engine
