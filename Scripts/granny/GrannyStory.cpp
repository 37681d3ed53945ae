/*
 * Runs the story grandmother: each frame Update picks her behaviour from grannyMood, the daily
 * routine when Normal and answering a call when Angry. Calls and hits enter through AngryWithCat;
 * AnswerCall then takes her to the call point or into Chase, and TryCatch turns a near cat into a
 * punishment cut scene. A call that fails ends in MakeGrannyNormal, at once or after the fist
 * threat. The flags chasingCat, catSpotted, chased and aimed carry the progress between these
 * steps, so their order of setting and clearing matters. Destinations pass through
 * SetNavMeshDestination, which moves them onto the navigation mesh.
 */
#include "Scripts/granny/GrannyStory.h"

#include <algorithm>

#include "Scripts/granny/CatOpponent.h"
#include "Scripts/granny/GrannyShared.h"
#include "Scripts/player/CatPlayer.h"
#include "Scripts/flow/BadsCount.h"
#include "Scripts/flow/CutSceneManager.h"
#include "Scripts/flow/Tutorial.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tweens.h"

using namespace engine;

// Inherited fields are listed here too, since GrannyShared registers none. Fields left out, such
// as cat and callPoint, get their values while the game runs.
CATGAME_REGISTER_TYPE(GrannyStory, GrannyShared) {
    type.Field("lookPoint", &GrannyStory::lookPoint);
    type.Field("faceMesh", &GrannyStory::faceMesh);
    type.Field("browsMesh", &GrannyStory::browsMesh);
    type.Field("leftEye", &GrannyStory::leftEye);
    type.Field("rightEye", &GrannyStory::rightEye);
    type.Field("footstepSounds", &GrannyStory::footstepSounds);
    type.Field("regularSpeed", &GrannyStory::regularSpeed);
    type.Field("chaseSpeed", &GrannyStory::chaseSpeed);
    type.Field("hmm", &GrannyStory::hmm);
    type.Field("catCatchedPos", &GrannyStory::catCatchedPos);
    type.Field("chasingCat", &GrannyStory::chasingCat);
    type.Field("chased", &GrannyStory::chased);
    type.Field("aimed", &GrannyStory::aimed);
    type.Field("walkPoints", &GrannyStory::walkPoints);
    type.Field("actionTime", &GrannyStory::actionTime);
    type.Field("chaseMaxTime", &GrannyStory::chaseMaxTime);
    type.Field("walkToCallPointMaxTime", &GrannyStory::walkToCallPointMaxTime);
    type.Field("maxDistanceNavMeshPoint", &GrannyStory::maxDistanceNavMeshPoint);
    type.Field("maxDistanceGrannyNavMeshPoint", &GrannyStory::maxDistanceGrannyNavMeshPoint);
}

namespace {

constexpr float kAngryAnimatorSpeed = 3.0f;
constexpr float kChaseStopDistance = 1.5f;
// Slightly more than kChaseStopDistance, so she is still walking when the cat comes within reach
// and does not halt just short of a catch.
constexpr float kCatchDistance = 1.6f;
constexpr float kCarryTime = 0.5f;
constexpr float kLookPointDrop = 0.4f;

// Moods other than Normal count as bad. Scenes without a counter are left alone.
void MakeCatchCounterMood(GrannyMood mood) {
    if (BadsCount* counter = BadsCount::Instance.Get()) {
        if (mood == GrannyMood::Normal) {
            counter->MakeGrannyMoodGood();
        } else {
            counter->MakeGrannyMoodBad();
        }
    }
}

void CountCatch(bool playerCat) {
    if (BadsCount* counter = BadsCount::Instance.Get()) {
        if (playerCat) {
            counter->AddBadCountGinger();
        } else {
            counter->AddBadCountBlackCat();
        }
    }
}

void StartPunishment(bool playerCat) {
    if (CutSceneManager* manager = CutSceneManager::Instance.Get()) {
        if (playerCat) {
            manager->StartCutSceneWithPlayerCat();
        } else {
            manager->StartCutSceneWithEnemyCat();
        }
    }
}

} // namespace

void GrannyStory::Awake() {
    GrannyShared::Awake();
    _agent = GetComponent<NavMeshAgent>();
}

void GrannyStory::Start() {
    // The animator has to be on and the bodies kinematic before she moves, so that the animation
    // and not physics poses her.
    DoRagdoll(false);
    TakeEyeRestRotations();
    // Until the tutorial is complete she gets no walk trigger here, and Update holds back both the
    // routine and the chase by the same key.
    if (Prefs::HasKey(Tutorial::kTutorialComplete))
        Trigger("walk");
}

void GrannyStory::Update() {
    if (Input::GetKeyDown(KeyCode::R) && !HoldsCaughtCat()) {
        cat = PlayerCatObject();
        AngryWithCat();
    }
    CalmDownOnKeyN();

    NavMeshAgent* agent = _agent.Get();
    switch (grannyMood) {
    case GrannyMood::Normal:
        if (agent != nullptr)
            agent->speed = regularSpeed;
        MakeCatchCounterMood(GrannyMood::Normal);
        if (Prefs::HasKey(Tutorial::kTutorialComplete))
            IdleWalking();
        break;
    case GrannyMood::Kind:
        if (agent != nullptr)
            agent->speed = regularSpeed;
        break;
    case GrannyMood::Angry:
        if (agent != nullptr)
            agent->speed = chaseSpeed;
        MakeCatchCounterMood(GrannyMood::Angry);
        // After a chase has run out she stays Angry through the fist threat, but only turns to
        // face her target. ChaseCat waits until that state is over.
        if (Prefs::HasKey(Tutorial::kTutorialComplete) && !IsInState(kFistThreatState)) {
            ChaseCat();
        } else if (IsInState(kFistThreatState)) {
            TurnToTarget(Time::GetDeltaTime());
        }
        break;
    }

    UpdateGrannyMood(grannyMood);
    FollowWithEyes(Time::GetDeltaTime());
}

// ---- Answering calls, the sight test, the chase and the catch.

void GrannyStory::ChasePlayerCat() {
    if (!HoldsCaughtCat())
        AngryWithCat();
}

// The common way into an answered call. It picks neither target nor destination: AnswerCall goes
// to Chase if catSpotted is set and to callPoint otherwise, so callers set cat, catSpotted or
// callPoint first.
void GrannyStory::AngryWithCat() {
    chasingCat = true;
    ChaseMusic(true);
    Trigger("walk");
    MakeGrannyAngry();
}

void GrannyStory::CallGranny(Vector3 _callPoint) {
    // A call accepted during a catch would reach MakeGrannyAngry, which clears chased and switches
    // her agent back on.
    if (HoldsCaughtCat())
        return;
    callPoint = _callPoint;
    // Each call gets the full walking time, even when it interrupts an earlier one.
    walkToCallPointStartTime = Time::GetTime();
    // A look-out left over from an earlier call would keep its old start time, and she could give
    // up on the new call at once.
    lookout = false;
    AngryWithCat();
    AudioSource::PlayClipAtPoint(hmm, GetTransform().GetPosition());
}

void GrannyStory::ForceCheckForCat() {
    if (HoldsCaughtCat() || !LookForCat())
        return;
    HitByCat();
}

void GrannyStory::HitByCat() {
    if (HoldsCaughtCat())
        return;
    // The target and catSpotted are set before she gets angry, so the next AnswerCall chases
    // straight away and skips the walk to the call point.
    SpotPlayerCat();
    AngryWithCat();
}

bool GrannyStory::LookForCat() {
    CatPlayer* player = CatPlayer::Instance.Get();
    CatOpponent* rival = CatOpponent::Instance.Get();
    const bool playerSeen =
        player != nullptr && SeesNearCallPoint(player->GetGameObject(), player->GetInBox());
    // A hidden rival (during its punishment) is not there to be seen.
    const bool rivalSeen = rival != nullptr && rival->GetGameObject().IsActiveInHierarchy() &&
                           SeesNearCallPoint(rival->GetGameObject(), false);
    if (playerSeen && rivalSeen) {
        // The rival only when strictly nearer the call point.
        const float playerDistance = Vector3::Distance(player->GetTransform().GetPosition(), callPoint);
        const float rivalDistance = Vector3::Distance(rival->GetTransform().GetPosition(), callPoint);
        cat = rivalDistance < playerDistance ? &rival->GetGameObject() : &player->GetGameObject();
    } else if (playerSeen) {
        cat = &player->GetGameObject();
    } else if (rivalSeen) {
        cat = &rival->GetGameObject();
    }
    // When neither cat is seen, cat keeps its earlier value; callers have to go by the result.
    return playerSeen || rivalSeen;
}

void GrannyStory::ChaseCat() {
    // TryCatch comes second so that a chased flag set in this frame is settled in the same frame.
    AnswerCall(*this, Time::GetTime());
    TryCatch();
}

void GrannyStory::WalkToCallPoint(float now) {
    if (now - walkToCallPointStartTime < walkToCallPointMaxTime) {
        if (NavMeshAgent* agent = _agent.Get())
            SetNavMeshDestination(*agent, callPoint);
        LookOutAtCallPoint(now);
        // Also in the frame she gave up: a cat seen then starts the next call with the chase.
        if (LookForCat())
            catSpotted = true;
    } else {
        // The time ran out before a cat was spotted, for instance because the way was too long.
        // She goes back to her routine without the fist threat.
        Log::Info("MaxWalkingTimeLimit");
        chasingCat = false;
        Trigger("walk");
        MakeGrannyNormal();
    }
}

void GrannyStory::Chase(float now) {
    // The chase does not repeat the sight test, so a cat that slips out of view is still followed
    // until the time is up.
    if (now - chaseStartTime < chaseMaxTime) {
        GameObject* target = cat.Get();
        // Without a target she gets no new destination, but the clock keeps running and ends the
        // chase.
        if (target == nullptr)
            return;
        const Vector3 targetPosition = target->GetTransform().GetPosition();
        const float distance = Vector3::Distance(GetTransform().GetPosition(), targetPosition);
        if (NavMeshAgent* agent = _agent.Get()) {
            if (distance > kChaseStopDistance) {
                SetNavMeshDestination(*agent, targetPosition);
            } else {
                agent->SetStopped(true);
            }
        }
        // Only the first of two distances. At 2.5 m chased is set here, TryCatch finds the cat
        // beyond 1.6 m and clears it, and the chase goes on next frame; at 1.55 m the flag stands
        // and the catch begins.
        if (distance < kChasedDistance) {
            chased = true;
            aimed = false;
        }
    } else {
        Log::Info("MaxChasingTimeLimit");
        chasingCat = false;
        // Called by name, so the string has to match the method. The mood stays Angry meanwhile,
        // which keeps her face angry and lets Update turn her to the target.
        Invoke("MakeGrannyNormal", kFistThreatTime);
        Trigger("fistthreat");
        // Keeps her on the spot while she threatens; MakeGrannyNormal switches the agent on again.
        SetAgentEnabled(false);
    }
}

void GrannyStory::TryCatch() {
    if (aimed || !chased)
        return;
    GameObject* target = cat.Get();
    if (target == nullptr || !(Vector3::Distance(GetTransform().GetPosition(),
                                                 target->GetTransform().GetPosition()) < kCatchDistance)) {
        // Has to be cleared, because AnswerCall returns early while chased is set and she would
        // stop following the cat.
        chased = false;
        aimed = false;
        return;
    }
    // With aimed and chased both set, TryCatch and AnswerCall return early in later frames, so one
    // catch is counted once and she stays where she is until the flags are cleared.
    aimed = true;
    SetAgentEnabled(false);
    // The player cat is carried to her hands before its cut scene; for another cat the scene
    // starts at once.
    if (target == PlayerCatObject()) {
        CatchPlayerCat(*target);
    } else {
        Trigger("stay");
        StartPunishment(false);
        CountCatch(false);
    }
}

void GrannyStory::CatchPlayerCat(GameObject& playerCat) {
    Trigger("catchcat");
    // Switched off first, so that the controller does not work against the glide that moves the
    // cat's transform.
    if (auto* controller = playerCat.GetComponent<CharacterController>())
        controller->SetEnabled(false);
    Transform& carried = playerCat.GetTransform();
    if (Transform* hold = catCatchedPos.Get()) {
        // Both glides end where the hands are now.
        Tweens::MoveTo(carried, hold->GetPosition(), kCarryTime).OnComplete([] { StartPunishment(true); });
        // Takes as long as the move, so the turn needs no callback of its own; the move's
        // completion starts the cut scene.
        Tweens::RotateTo(carried, hold->GetRotation(), kCarryTime);
    }
    // Counted at the moment of the catch, not when the glide ends.
    CountCatch(true);
}

// ---- Moods.

void GrannyStory::MakeGrannyAngry() {
    if (Animator* ownAnimator = animator.Get())
        ownAnimator->SetSpeed(kAngryAnimatorSpeed);
    // Takes her off her stop but keeps actionNumber and actionTimePassed. Called away from the
    // couch after 10 s, she later walks back to the couch and goes on counting from 10.
    onPoint = false;
    sitOn = false;
    SetAgentEnabled(true);
    grannyMood = GrannyMood::Angry;
    // A flag left from an earlier chase would make AnswerCall return before she takes a step.
    chased = false;
}

// Clears the whole progress of a call, so it serves a failed look-out, a walk that took too long
// and the end of the fist threat alike. The routine resumes at the stop she was called away from.
void GrannyStory::MakeGrannyNormal() {
    catSpotted = false;
    if (Animator* ownAnimator = animator.Get())
        ownAnimator->SetSpeed(1.0f);
    onPoint = false;
    sitOn = false;
    SetAgentEnabled(true);
    aimed = false;
    chasingCat = false;
    chased = false;
    grannyMood = GrannyMood::Normal;
    Trigger("walk");
    ChaseMusic(false);
}

void GrannyStory::MakeGrannyKind() {
    // Only the mood: the animator speed, the music and a spotted cat stay as they are.
    grannyMood = GrannyMood::Normal;
}

void GrannyStory::UpdateGrannyMood(GrannyMood mood) {
    MoveFace(mood, Time::GetDeltaTime());
}

// ---- The head.

void GrannyStory::OnAnimatorIK(int /*layerIndex*/) {
    Animator* ownAnimator = BeginLookAt();
    if (ownAnimator == nullptr)
        return;
    if (IsTargetPlayerCat()) {
        if (Transform* point = lookPoint.Get()) {
            // Lowers her gaze: a look point at a height of 1.5 m has her look at 1.1 m.
            ownAnimator->SetLookAtPosition(point->GetPosition() - Vector3::Up() * kLookPointDrop);
        }
    } else if (const CatOpponent* rival = CatOpponent::Instance.Get()) {
        // Also while no target has been chosen yet.
        ownAnimator->SetLookAtPosition(rival->GetTransform().GetPosition());
    }
}

// ---- The daily routine.

void GrannyStory::IdleWalking() {
    // Passing the object itself lets the shared template call this form's own WalkToStop,
    // KeepAgentOffAtSeat and LeaveStop without virtual methods.
    GrannyShared::IdleWalking(*this);
}

void GrannyStory::WalkToStop(Vector3 position) {
    // On before the destination: a switched-off agent would drop it, and the fallback would report
    // a warp that never happened.
    SetAgentEnabled(true);
    if (NavMeshAgent* agent = _agent.Get())
        SetNavMeshDestination(*agent, position);
}

void GrannyStory::KeepAgentOffAtSeat(bool sitting) {
    NavMeshAgent* agent = _agent.Get();
    // Asked in each frame at a seat, so it acts only when something has switched the agent on
    // again.
    if (agent == nullptr || !agent->IsEnabled())
        return;
    // The order matters: the agent is told to stop while it is still enabled.
    agent->SetStopped(true);
    agent->SetEnabled(false);
    if (sitting)
        Log::Info("Агент не выключен");
}

void GrannyStory::LeaveStop() {
    // IdleWalking switched the agent off on arrival, so it has to be on again for the next walk.
    SetAgentEnabled(true);
}

// ---- Navigation fallback.

bool GrannyStory::SetNavMeshDestination(NavMeshAgent& agent, Vector3 target) {
    // She has to stand on the mesh herself before a path can be found, so her own position is
    // mended first and the target's after it.
    if (!agent.IsOnNavMesh())
        PlaceAgentOnNavMesh(agent);
    // If no mesh point lies near the target, the agent gets no new destination and the result is
    // false, although closestPoint now holds the raw target.
    const bool found = FindClosestNavMeshPoint(target, closestPoint);
    if (found)
        agent.SetDestination(closestPoint);
    return found;
}

void GrannyStory::PlaceAgentOnNavMesh(NavMeshAgent& agent) {
    Vector3 point;
    // Uses its own search distance, separate from the one for targets. If nothing is found she
    // stays where she is and an error is logged.
    if (NavMesh::Current().SamplePosition(agent.GetTransform().GetPosition(), maxDistanceGrannyNavMeshPoint,
                                          point)) {
        agent.Warp(point);
        Log::Info("Агент перемещён на ближайшую точку на NavMesh.");
    } else {
        Log::Error("Не удалось найти NavMesh поблизости для агента!");
    }
}

bool GrannyStory::FindClosestNavMeshPoint(Vector3 position, Vector3& _closestPoint) {
    Vector3 point;
    if (NavMesh::Current().SamplePosition(position, maxDistanceNavMeshPoint, point)) {
        _closestPoint = point;
        Log::Info("Ближайшая точка найдена");
        return true;
    }
    // The output is written on failure too, with the position unchanged, so the return value is
    // what tells the two cases apart.
    _closestPoint = position;
    Log::Info("Не удалось найти точку на NavMesh в пределах maxDistance");
    return false;
}

// ---- Start-up and helpers.

void GrannyStory::DoRagdoll(bool isRagdoll) {
    if (Animator* ownAnimator = animator.Get())
        ownAnimator->SetEnabled(!isRagdoll);
    // Always the opposite of the animator: with both active, physics and animation would pull at
    // the same bones.
    ActivateRigidbodies(isRagdoll);
}

bool GrannyStory::IsTargetPlayerCat() const {
    const GameObject* target = cat.Get();
    // The null check is needed because PlayerCatObject may also return null, and two nulls would
    // compare as a match.
    return target != nullptr && target == PlayerCatObject();
}

void GrannyStory::SetAgentEnabled(bool on) {
    if (NavMeshAgent* agent = _agent.Get())
        agent->SetEnabled(on);
}
