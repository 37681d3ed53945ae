#pragma once

#include <memory>
#include <vector>

#include "Scripts/granny/CurrentAction.h"
#include "Scripts/granny/GrannyShared.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class AudioClip;
class GameObject;
class NavMeshAgent;
class Transform;
} // namespace engine

/// The story grandmother: her daily routine between three stops while calm, answering a noise,
/// searching for the cat by sight, the chase and the catch, her moods and face, eyes that follow
/// the player's view, a head that looks at the chase target, and every destination set through a
/// navigation fallback that writes what it did to the log.
class GrannyStory : public GrannyShared {
public:
    using CurrentAction = ::CurrentAction;

    /// m/s while Normal or Kind.
    float regularSpeed = 0.0f;
    /// m/s while Angry.
    float chaseSpeed = 0.0f;
    /// Where a caught player cat is carried.
    engine::Ref<engine::Transform> catCatchedPos;
    engine::Ref<engine::NavMeshAgent> _agent;
    /// A catch happened: no more chasing or catching until she is made Normal. (`chased`, set in
    /// the chase step within 3.2 m, is kept after a catch.)
    bool aimed = false;
    /// Seconds a walk to a call point lasts, counted from the call.
    float walkToCallPointMaxTime = 0.0f;
    float walkToCallPointStartTime = 0.0f;
    /// The navigation point the last destination search produced.
    engine::Vector3 closestPoint;
    /// Search radius (m) around a destination.
    float maxDistanceNavMeshPoint = 0.5f;
    /// Search radius (m) around her own position when she is off the navigation mesh.
    float maxDistanceGrannyNavMeshPoint = 0.5f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnAnimatorIK(int layerIndex) override;

    void ChasePlayerCat() override;
    void ForceCheckForCat() override;
    void CallGranny(engine::Vector3 _callPoint) override;
    void MakeGrannyAngry() override;
    void MakeGrannyNormal() override;
    void MakeGrannyKind() override;
    void HitByCat() override;

    /// Animator on and every rigid body of her rig kinematic (false), or the reverse (true).
    void DoRagdoll(bool isRagdoll);

    /// Puts the agent back on the mesh if it is off, then routes it to the mesh point nearest
    /// `target`; false (the old destination kept) when there is none within maxDistanceNavMeshPoint.
    bool SetNavMeshDestination(engine::NavMeshAgent& agent, engine::Vector3 target);
    void PlaceAgentOnNavMesh(engine::NavMeshAgent& agent);
    /// `_closestPoint` becomes the mesh point nearest `position`, or `position` itself when none.
    bool FindClosestNavMeshPoint(engine::Vector3 position, engine::Vector3& _closestPoint);
    /// One frame of the face and brows blend shapes' move towards `mood`.
    void UpdateGrannyMood(GrannyMood mood);

private:
    friend class GrannyShared;

    void IdleWalking();
    // Her own steps of the shared routine.
    void WalkToStop(engine::Vector3 position);
    void KeepAgentOffAtSeat(bool sitting);
    void LeaveStop();
    void ChaseCat();
    bool LookForCat();

    /// Angry, the chase music on and walking: the start of an answer to a call and of a chase.
    void AngryWithCat();
    void WalkToCallPoint(float now);
    void Chase(float now);
    void TryCatch();
    void CatchPlayerCat(engine::GameObject& playerCat);
    bool IsTargetPlayerCat() const;
    /// From a catch until she is made Normal after the punishment: calls and hits would make her
    /// angry again and catch the cat still in her hands a second time, so she ignores them.
    bool HoldsCaughtCat() const { return aimed; }
    void SetAgentEnabled(bool on);
};
