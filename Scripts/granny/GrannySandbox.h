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

/// The sandbox grandmother: the story grandmother's routine, calls, sight and face, but she carries
/// a frying pan. Within 3.2 m of the cat she turns her side to it and swings; the swing's event is
/// the hit, and 2 s later the sandbox starts again. A bump on her head knocks her out into a ragdoll
/// for 20 s, after which she glides back to her pose and gets up angry.
class GrannySandbox : public Granny {
public:
    using CurrentAction = ::CurrentAction;

    /// Her head looks at it during a chase and the fist threat.
    engine::Ref<engine::Transform> lookPoint;
    /// The frying pan in her right hand; shown while she is angry.
    engine::Ref<engine::Transform> pan;
    /// Blend shape 0: kind, 1: angry.
    engine::Ref<engine::SkinnedMeshRenderer> faceMesh;
    /// Blend shape 0: angry.
    engine::Ref<engine::SkinnedMeshRenderer> browsMesh;
    std::shared_ptr<engine::AudioClip> hitByPan;
    /// Eye bones, +z along the line of sight.
    engine::Ref<engine::Transform> leftEye;
    engine::Ref<engine::Transform> rightEye;
    /// The eyes' rest rotations relative to their parents, taken when the scene starts.
    engine::Quaternion leftEyeRot;
    engine::Quaternion rightEyeRot;
    std::vector<std::shared_ptr<engine::AudioClip>> footstepSounds;
    /// Played at her position on every call.
    std::shared_ptr<engine::AudioClip> hmm;
    /// Played once per knock-out.
    std::shared_ptr<engine::AudioClip> grunt;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::NavMeshAgent> agent;
    /// Answering a call or chasing.
    bool chasingCat = false;
    /// She came within 3.2 m of the cat during a chase: the turn and the swing.
    bool chased = false;
    /// Her side is turned to the cat and the swing has started.
    bool aimed = false;
    /// Where the swing's hand target lies between the cat (0) and her right hand (1).
    float matchHitOffsetFloat = 0.0f;
    /// From her to the cat, in the frames of the turn.
    engine::Vector3 hitDir;
    /// The routine stops: 0 kitchen chair, 1 window, 2 couch.
    std::vector<engine::Ref<engine::Transform>> walkPoints;
    CurrentAction currentAction = CurrentAction::SittingOnChairAtKitchen;
    int actionNumber = 0;
    float actionTimePassed = 0.0f;
    bool onPoint = false;
    bool sitOn = false;
    /// Seconds at each stop.
    float actionTime = 0.0f;
    /// Seconds a chase lasts at most, counted from the chase clock.
    float chaseMaxTime = 0.0f;
    float chaseStartTime = 0.0f;
    engine::Vector3 callPoint;
    /// She has seen the player cat; only a knock-out makes her forget it.
    bool catSpotted = false;
    bool lookout = false;
    float lookoutTime = 0.0f;
    /// The chase target.
    engine::Ref<engine::GameObject> cat;
    /// Every body's world pose when she was knocked out, in hierarchy order.
    std::vector<engine::Vector3> rigPositions;
    std::vector<engine::Quaternion> rigRotations;
    /// The chase agent and the routine's agent: both her own.
    engine::Ref<engine::NavMeshAgent> _navAgent;
    engine::Ref<engine::NavMeshAgent> _navAgent1;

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

    /// Animator off, every body collider on (the head's always is) and the bodies dynamic (true),
    /// or the reverse (false); the first switch to a ragdoll is the knock-out.
    void DoRagdoll(bool isRagdoll);
    /// The swing's animation event: the pan has hit the cat.
    void HitByPan();
    /// The walks' footstep event.
    void PlayFootstepSound();

    /// Reached by delayed calls: the reload 2 s after the pan hit and the glide back 20 s after a
    /// knock-out.
    void ReloadScene();
    void RestorePositions();

    /// Her own mood (the base's field is not hers to use).
    GrannyMood GetMood() const { return grannyMood; }
    bool IsKnockedOut() const { return knockout; }

private:
    friend class GrannyShared;

    void IdleWalking();
    // Her own steps of the shared routine.
    void WalkToStop(engine::Vector3 position);
    void KeepAgentOffAtSeat(bool sitting);
    void LeaveStop();
    void ChaseCat();
    bool LookForCat();
    void WalkToCallPoint(float now);
    void Chase(float now);
    void TurnSideToCat(float dt);
    void SwingAtCat();
    void SaveRigPositions();
    void Recover();
    void ActivateRigidbodies(bool isActive);
    void AngryWithCat();
    bool IsInState(const char* stateName) const;
    void Trigger(const char* trigger);
    void SetAgentEnabled(bool on);

    GrannyMood grannyMood = GrannyMood::Normal;
    bool knockout = false;
    engine::Random stepRandom;
};
