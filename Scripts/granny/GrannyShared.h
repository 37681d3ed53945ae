#pragma once

#include <vector>

#include "Scripts/granny/GrannyMood.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class GameObject;
class SkinnedMeshRenderer;
} // namespace engine

/// What both grandmothers do alike: the mood's blend shapes, eyes that follow the player's view,
/// the turn towards a target, the sight test's shared chain, the daily routine, answering a call
/// with its look-out, and the small reaches into the player cat, the radio and the animator.
class GrannyShared {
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

    /// The player cat's object, nullptr when the scene has none.
    static engine::GameObject* PlayerCatObject();
    /// The radio's chase music (true) or calm music (false), when the scene has a radio.
    static void ChaseMusic(bool on);
    /// Whether `animator`'s current state on layer 0 is named `stateName`.
    static bool IsInState(engine::Animator* animator, const char* stateName);
    static void Trigger(engine::Animator* animator, const char* trigger);

    /// One frame of `granny`'s daily routine between her walk points while she is not answering a
    /// call: walk to the stop, then look out of the window or sit down, and after actionTime go on
    /// to the next. What she does her own way she is asked for (GrannyShared is her friend; the
    /// other steps below ask the same way):
    /// WalkToStop(position) heads her agent for the stop, KeepAgentOffAtSeat(sitting) keeps it out
    /// of the way at a seat before and while she sits, LeaveStop() readies her to walk on, and
    /// IsInState, Trigger and SetAgentEnabled work on her own animator and agent.
    template <class G> static void IdleWalking(G& granny);

    /// One frame of `granny` answering a call, until the chase has brought her near the cat
    /// (chased): she walks to the call point (WalkToCallPoint) until a cat is spotted, then chases
    /// it (Chase).
    template <class G> static void AnswerCall(G& granny, float now);

    /// One frame of `granny`'s look-out at her call point: nearer than kLookoutDistance she starts
    /// looking round, and when she has done so for longer than kLookoutGiveUpTime she gives up and
    /// is made Normal.
    template <class G> static void LookOutAtCallPoint(G& granny, float now);

    /// The routine stop `walkPoints[actionNumber]`, nullptr when there is none.
    static const engine::Transform* StopAt(const std::vector<engine::Ref<engine::Transform>>& walkPoints,
                                           int actionNumber);
    /// One frame of `self` turning to face away from the seat `stop` (its back to it).
    static void FaceAwayFromSeat(engine::Transform& self, const engine::Transform& stop, float dt);
    /// Matches her right foot to the seat while she backs onto it; true once she may sit: the match
    /// is running, the state is past 0.9 of its time and she is within 0.5 m of the seat.
    static bool BackOntoSeat(engine::Animator* animator, const engine::Transform& self,
                             const engine::Transform& stop);
    /// Keeps her right foot on the seat while she sits.
    static void StayOnSeat(engine::Animator* animator, const engine::Transform& stop);

    /// One frame of the face's (0 kind, 1 angry) and brows' (0 angry) blend shapes towards `mood`.
    static void MoveFace(engine::SkinnedMeshRenderer* face, engine::SkinnedMeshRenderer* brows,
                         GrannyMood mood, float dt);
    /// One frame of the eyes towards the main camera while it is within 40 degrees of the head's
    /// facing and the player cat is not in a box; otherwise back towards their rest rotations.
    static void FollowWithEyes(const engine::Animator* animator, engine::Transform* leftEye,
                               engine::Transform* rightEye, engine::Quaternion leftRest,
                               engine::Quaternion rightRest, float dt);
    /// One frame of `self` turning about the vertical towards `target` (none: no turn).
    static void TurnTowards(engine::Transform& self, const engine::GameObject* target, float dt);
    /// The cat is less than `viewAngle` degrees from her facing (horizontally), a ray of at most
    /// 10 m from her head to a point 1 m above it hits the cat's own object first, and it is not in
    /// a box.
    static bool Sees(const engine::Transform& self, const engine::Animator* animator,
                     const engine::GameObject& catObject, bool inBox, float viewAngle);
};

template <class G> void GrannyShared::IdleWalking(G& granny) {
    if (granny.chasingCat)
        return;
    const engine::Transform* stop = StopAt(granny.walkPoints, granny.actionNumber);
    if (stop == nullptr)
        return;
    const float dt = engine::Time::GetDeltaTime();
    engine::Transform& self = granny.GetTransform();

    if (!granny.onPoint) {
        if (engine::Vector3::Distance(self.GetPosition(), stop->GetPosition()) > kArrivalDistance) {
            if (granny.IsInState(kWalkState))
                granny.WalkToStop(stop->GetPosition());
        } else {
            if (granny.currentAction == G::CurrentAction::LookAtTheWindow)
                granny.Trigger("stay");
            granny.onPoint = true;
            granny.SetAgentEnabled(false);
        }
    } else if (granny.actionNumber != 0 && granny.actionNumber != 2) {
        granny.actionTimePassed += dt;
    } else {
        FaceAwayFromSeat(self, *stop, dt);
        if (!granny.sitOn) {
            granny.KeepAgentOffAtSeat(false);
            if (BackOntoSeat(granny.animator.Get(), self, *stop)) {
                granny.sitOn = true;
                granny.Trigger("sit");
            }
        } else {
            if (granny.IsInState(kSittingState)) {
                granny.KeepAgentOffAtSeat(true);
                StayOnSeat(granny.animator.Get(), *stop);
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
        granny.currentAction = static_cast<typename G::CurrentAction>(granny.actionNumber);
    }
}

template <class G> void GrannyShared::LookOutAtCallPoint(G& granny, float now) {
    if (engine::Vector3::Distance(granny.GetTransform().GetPosition(), granny.callPoint) < kLookoutDistance &&
        !granny.lookout) {
        granny.Trigger("lookout");
        granny.lookout = true;
        granny.lookoutTime = now;
    }
    if (granny.lookout && now - granny.lookoutTime > kLookoutGiveUpTime) {
        granny.chasingCat = false;
        granny.Trigger("walk");
        granny.MakeGrannyNormal();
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
