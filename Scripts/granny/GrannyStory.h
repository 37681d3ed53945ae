#pragma once

#include <memory>
#include <vector>

#include "Scripts/granny/CurrentAction.h"
#include "Scripts/granny/Granny.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class AudioClip;
class GameObject;
class NavMeshAgent;
class SkinnedMeshRenderer;
class Transform;
} // namespace engine

/// The story grandmother: her daily routine between three stops while calm, answering a noise,
/// searching for the cat by sight, the chase and the catch, her moods and face, eyes that follow
/// the player's view, a head that looks at the chase target, and every destination set through a
/// navigation fallback that writes what it did to the log.
class GrannyStory : public Granny {
public:
    using CurrentAction = ::CurrentAction;

    /// The look-at aims 0.4 m below it while the target is the player cat.
    engine::Ref<engine::Transform> lookPoint;
    /// Blend shape 0: kind, 1: angry.
    engine::Ref<engine::SkinnedMeshRenderer> faceMesh;
    /// Blend shape 0: angry.
    engine::Ref<engine::SkinnedMeshRenderer> browsMesh;
    /// Eye bones, +z along the line of sight; no clip animates them.
    engine::Ref<engine::Transform> leftEye;
    engine::Ref<engine::Transform> rightEye;
    /// The eyes' rest rotations relative to their parents, taken when the scene starts.
    engine::Quaternion leftEyeRot;
    engine::Quaternion rightEyeRot;
    std::vector<std::shared_ptr<engine::AudioClip>> footstepSounds;
    /// m/s while Normal or Kind.
    float regularSpeed = 0.0f;
    /// m/s while Angry.
    float chaseSpeed = 0.0f;
    /// Played at her position on every call.
    std::shared_ptr<engine::AudioClip> hmm;
    /// Where a caught player cat is carried.
    engine::Ref<engine::Transform> catCatchedPos;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::NavMeshAgent> _agent;
    /// Answering a call or chasing; the routine waits while it is set.
    bool chasingCat = false;
    /// The target came within 3.2 m in this frame's chase step (kept after a catch).
    bool chased = false;
    /// A catch happened: no more chasing or catching until she is made Normal.
    bool aimed = false;
    /// The routine stops: 0 kitchen chair, 1 window, 2 couch.
    std::vector<engine::Ref<engine::Transform>> walkPoints;
    CurrentAction currentAction = CurrentAction::SittingOnChairAtKitchen;
    int actionNumber = 0;
    /// Seconds spent at the current stop.
    float actionTimePassed = 0.0f;
    bool onPoint = false;
    bool sitOn = false;
    /// Seconds at each stop.
    float actionTime = 0.0f;
    /// Seconds a chase lasts, counted from the last successful sight test.
    float chaseMaxTime = 0.0f;
    /// Seconds a walk to a call point lasts, counted from the call.
    float walkToCallPointMaxTime = 0.0f;
    float chaseStartTime = 0.0f;
    float walkToCallPointStartTime = 0.0f;
    /// The navigation point the last destination search produced.
    engine::Vector3 closestPoint;
    /// Search radius (m) around a destination.
    float maxDistanceNavMeshPoint = 0.5f;
    /// Search radius (m) around her own position when she is off the navigation mesh.
    float maxDistanceGrannyNavMeshPoint = 0.5f;
    engine::Vector3 callPoint;
    /// A cat was seen, or she was hit, since she was last made Normal: she chases instead of walking
    /// to the call point.
    bool catSpotted = false;
    bool lookout = false;
    float lookoutTime = 0.0f;
    /// The chase target.
    engine::Ref<engine::GameObject> cat;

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
    bool LookForPlayerCat() override;

    /// The walking animations' footstep event.
    void PlayFootstepSound();
    /// Animator on and every rigid body of her rig kinematic (false), or the reverse (true).
    void DoRagdoll(bool isRagdoll);
    void ActivateRigidbodies(bool isActive);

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
    void TurnToTarget(float dt);
    void FollowWithEyes(float dt);
    /// The sight test's chain for one cat; a cat that passes restarts the chase clock.
    bool Sees(const engine::GameObject& catObject, bool inBox);
    bool IsTargetPlayerCat() const;
    /// From a catch until she is made Normal after the punishment: calls and hits would make her
    /// angry again and catch the cat still in her hands a second time, so she ignores them.
    bool HoldsCaughtCat() const { return aimed; }
    bool IsInState(const char* stateName) const;
    void Trigger(const char* trigger);
    void SetAgentEnabled(bool on);

    engine::Random stepRandom;
};
