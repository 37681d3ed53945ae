#pragma once

#include <memory>
#include <vector>

#include "Scripts/granny/CurrentAction.h"
#include "Scripts/granny/Granny.h"
#include "Scripts/granny/GrannyMood.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class AudioClip;
class GameObject;
class SkinnedMeshRenderer;
} // namespace engine

/// What both grandmothers have and do alike: the fields of her looks, her routine, her calls and
/// her chase; the mood's blend shapes, eyes that follow the player's view, the turn towards the
/// target, the sight test's shared chain, the daily routine, answering a call with its look-out,
/// her footsteps, and the small reaches into the player cat, the radio and the animator.
///
/// Each form registers the fields its scene files set itself, in its own order: a dump lists a
/// base's fields before its own, and the scenes' dumps keep the order they have always had.
class GrannyShared : public Granny {
public:
    // States of both animator controllers.
    static constexpr const char* kWalkState = "Walk";
    static constexpr const char* kSittingState = "Sitting";
    static constexpr const char* kFistThreatState = "FistThreat";

    /// Nearer than this to a call point she starts looking round ...
    static constexpr float kLookoutDistance = 1.5f;
    /// ... and gives up when she has looked round for longer than this (s).
    static constexpr float kLookoutGiveUpTime = 6.0f;
    /// A chase comes to its end (the catch or the swing) nearer than this to the target.
    static constexpr float kChasedDistance = 3.2f;
    /// The fist threat lasts this long (s) after a chase has run out.
    static constexpr float kFistThreatTime = 3.0f;
    /// The story's sight test, also the sandbox's test of a throw: the angle from her facing and
    /// the cat's greatest distance from the call point.
    static constexpr float kViewAngle = 160.0f;
    static constexpr float kCallPointRange = 7.0f;
    /// Nearer than this to a routine stop she has arrived.
    static constexpr float kArrivalDistance = 0.7f;

    /// Her head looks at it (or, in the story, just below it) during a chase and the fist threat.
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
    /// Played at her position on every call.
    std::shared_ptr<engine::AudioClip> hmm;
    engine::Ref<engine::Animator> animator;
    /// Answering a call or chasing; the routine waits while it is set.
    bool chasingCat = false;
    /// The target came within kChasedDistance in a chase step: what follows (the catch, the swing)
    /// is each form's own.
    bool chased = false;
    /// The routine stops: 0 kitchen chair, 1 window, 2 couch.
    std::vector<engine::Ref<engine::Transform>> walkPoints;
    ::CurrentAction currentAction = ::CurrentAction::SittingOnChairAtKitchen;
    int actionNumber = 0;
    /// Seconds spent at the current stop.
    float actionTimePassed = 0.0f;
    bool onPoint = false;
    bool sitOn = false;
    /// Seconds at each stop.
    float actionTime = 0.0f;
    /// Seconds a chase lasts at most, counted on the chase clock.
    float chaseMaxTime = 0.0f;
    /// The chase clock: when the chase time began (a successful sight test; in the sandbox also a
    /// call and a run-out chase).
    float chaseStartTime = 0.0f;
    engine::Vector3 callPoint;
    /// A cat was seen (or, in the story, she was hit): she chases instead of walking to the call
    /// point. Each form clears it at its own moment.
    bool catSpotted = false;
    bool lookout = false;
    float lookoutTime = 0.0f;
    /// The chase target.
    engine::Ref<engine::GameObject> cat;

    /// Becomes the scene's grandmother and takes her animator from her own object.
    void Awake() override;

    /// The player cat's chain of the story's sight test; on success the chase clock restarts and
    /// the player cat becomes the target. Nothing else starts.
    bool LookForPlayerCat() override;

    /// The walking animations' footstep event.
    void PlayFootstepSound();
    /// Every rigid body of her rig dynamic (true) or kinematic (false).
    void ActivateRigidbodies(bool isActive);

    /// The player cat's object, nullptr when the scene has none.
    static engine::GameObject* PlayerCatObject();
    /// The radio's chase music (true) or calm music (false), when the scene has a radio.
    static void ChaseMusic(bool on);

    /// The cat is less than `viewAngle` degrees from her facing (horizontally), a ray of at most
    /// 10 m from her head to a point 1 m above it hits the cat's own object first, and it is not in
    /// a box.
    bool Sees(const engine::GameObject& catObject, bool inBox, float viewAngle) const;

protected:
    /// One frame of `granny`'s daily routine between her walk points while she is not answering a
    /// call: walk to the stop, then look out of the window or sit down, and after actionTime go on
    /// to the next. What she does her own way she is asked for (GrannyShared is her friend; the
    /// other steps below ask the same way):
    /// WalkToStop(position) heads her agent for the stop, KeepAgentOffAtSeat(sitting) keeps it out
    /// of the way at a seat before and while she sits, LeaveStop() readies her to walk on, and
    /// SetAgentEnabled switches her own agent.
    template <class G> static void IdleWalking(G& granny);

    /// One frame of `granny` answering a call, until the chase has brought her near the cat
    /// (chased): she walks to the call point (WalkToCallPoint) until a cat is spotted, then chases
    /// it (Chase).
    template <class G> static void AnswerCall(G& granny, float now);

    /// Takes the eyes' rest rotations (when the scene starts).
    void TakeEyeRestRotations();
    /// Developer key N: she stops answering, stands (trigger "stay") and is calmed by MakeGrannyKind.
    void CalmDownOnKeyN();

    /// The player cat becomes the target she has spotted, and any look-out is over.
    void SpotPlayerCat();
    /// One frame of her look-out at her call point: nearer than kLookoutDistance she starts looking
    /// round, and when she has done so for longer than kLookoutGiveUpTime she gives up and is made
    /// Normal.
    void LookOutAtCallPoint(float now);

    /// The sight test's chain for one cat with the story's numbers: seen (Sees, kViewAngle) and
    /// less than kCallPointRange from the call point. A cat that passes restarts the chase clock.
    bool SeesNearCallPoint(const engine::GameObject& catObject, bool inBox);

    /// One frame of the face's (0 kind, 1 angry) and brows' (0 angry) blend shapes towards `mood`.
    void MoveFace(GrannyMood mood, float dt);
    /// One frame of the eyes towards the main camera while it is within 40 degrees of the head's
    /// facing and the player cat is not in a box; otherwise back towards their rest rotations.
    void FollowWithEyes(float dt);
    /// One frame of her turn about the vertical towards the target (none: no turn).
    void TurnToTarget(float dt);
    /// Her animator with the look-at weight at 1 when her head looks at something in this IK pass
    /// (answering a call with a cat spotted, or the fist threat); nullptr when it looks at nothing.
    engine::Animator* BeginLookAt();

    /// The routine stop `walkPoints[actionNumber]`, nullptr when there is none.
    const engine::Transform* CurrentStop() const;
    /// One frame of her turn to face away from the seat `stop` (her back to it).
    void FaceAwayFromSeat(const engine::Transform& stop, float dt);
    /// Matches her right foot to the seat while she backs onto it; true once she may sit: the match
    /// is running, the state is past 0.9 of its time and she is within 0.5 m of the seat.
    bool BackOntoSeat(const engine::Transform& stop);
    /// Keeps her right foot on the seat while she sits.
    void StayOnSeat(const engine::Transform& stop);

    /// Whether her animator's current state on layer 0 is named `stateName`.
    bool IsInState(const char* stateName) const;
    void Trigger(const char* trigger);

private:
    // Footsteps are cosmetic: they keep to their own generator, so the gameplay one is not drawn from.
    engine::Random stepRandom;
};

template <class G> void GrannyShared::IdleWalking(G& granny) {
    if (granny.chasingCat)
        return;
    const engine::Transform* stop = granny.CurrentStop();
    if (stop == nullptr)
        return;
    const float dt = engine::Time::GetDeltaTime();
    engine::Transform& self = granny.GetTransform();

    if (!granny.onPoint) {
        if (engine::Vector3::Distance(self.GetPosition(), stop->GetPosition()) > kArrivalDistance) {
            if (granny.IsInState(kWalkState))
                granny.WalkToStop(stop->GetPosition());
        } else {
            if (granny.currentAction == ::CurrentAction::LookAtTheWindow)
                granny.Trigger("stay");
            granny.onPoint = true;
            granny.SetAgentEnabled(false);
        }
    } else if (granny.actionNumber != 0 && granny.actionNumber != 2) {
        granny.actionTimePassed += dt;
    } else {
        granny.FaceAwayFromSeat(*stop, dt);
        if (!granny.sitOn) {
            granny.KeepAgentOffAtSeat(false);
            if (granny.BackOntoSeat(*stop)) {
                granny.sitOn = true;
                granny.Trigger("sit");
            }
        } else {
            if (granny.IsInState(kSittingState)) {
                granny.KeepAgentOffAtSeat(true);
                granny.StayOnSeat(*stop);
            }
            granny.actionTimePassed += dt;
        }
    }

    if (granny.actionTimePassed >= granny.actionTime) {
        granny.onPoint = false;
        granny.sitOn = false;
        granny.actionNumber += 1;
        granny.actionTimePassed = 0.0f;
        granny.Trigger("walk");
        granny.LeaveStop();
        if (granny.actionNumber == 3)
            granny.actionNumber = 0;
        granny.currentAction = static_cast<::CurrentAction>(granny.actionNumber);
    }
}

template <class G> void GrannyShared::AnswerCall(G& granny, float now) {
    if (!granny.chasingCat)
        return;
    granny.onPoint = false;
    if (granny.chased)
        return;
    if (!granny.catSpotted) {
        granny.WalkToCallPoint(now);
    } else {
        granny.Chase(now);
    }
}
