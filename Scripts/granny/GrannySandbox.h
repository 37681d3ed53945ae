#pragma once

#include <memory>
#include <vector>

#include "Scripts/granny/GrannyShared.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class AudioClip;
class NavMeshAgent;
class Transform;
} // namespace engine

/// The sandbox grandmother: the story grandmother's routine, calls, sight and face, but she carries
/// a frying pan. Within 3.2 m of the cat she turns her side to it and swings; the swing's event is
/// the hit, and 2 s later the sandbox starts again. A bump on her head knocks her out into a ragdoll
/// for 20 s, after which she glides back to her pose and gets up angry.
class GrannySandbox : public GrannyShared {
public:
    /// The frying pan in her right hand; shown while she is angry.
    engine::Ref<engine::Transform> pan;
    std::shared_ptr<engine::AudioClip> hitByPan;
    /// Played once per knock-out.
    std::shared_ptr<engine::AudioClip> grunt;
    engine::Ref<engine::NavMeshAgent> agent;
    /// Her side is turned to the cat and the swing has started.
    bool aimed = false;
    /// Where the swing's hand target lies between the cat (0) and her right hand (1).
    float matchHitOffsetFloat = 0.0f;
    /// From her to the cat, in the frames of the turn.
    engine::Vector3 hitDir;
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

    /// Animator off, every body collider on (the head's always is) and the bodies dynamic (true),
    /// or the reverse (false); the first switch to a ragdoll is the knock-out.
    void DoRagdoll(bool isRagdoll);
    /// The swing's animation event: the pan has hit the cat.
    void HitByPan();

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
    void AngryWithCat();
    void SetAgentEnabled(bool on);

    GrannyMood grannyMood = GrannyMood::Normal;
    bool knockout = false;
};
