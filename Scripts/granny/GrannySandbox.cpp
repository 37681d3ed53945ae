/*
 * Runs the sandbox grandmother from Update by her mood: Normal walks the daily routine, Angry
 * chases the cat with the pan. In a chase, coming close sets chased, TurnSideToCat then sets aimed
 * and triggers the swing, and SwingAtCat guides the hand. HitByPan leads to a scene reload, while
 * a chase that runs out of time leads back to Normal. HitByCat puts all of this on hold through
 * knockout: the pose is saved, the ragdoll falls, the limbs glide back and Recover sends her out
 * again. Delayed steps go through Invoke by name, so those strings must match registered methods.
 */
#include "Scripts/granny/GrannySandbox.h"

#include <algorithm>

#include "Scripts/flow/SleepEyes.h"
#include "Scripts/granny/GrannyShared.h"
#include "Scripts/player/CatPlayer.h"
#include "Scripts/services/AdManager.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tweens.h"

using namespace engine;

CATGAME_REGISTER_TYPE(GrannySandbox, GrannyShared) {
    type.Field("lookPoint", &GrannySandbox::lookPoint);
    type.Field("pan", &GrannySandbox::pan);
    type.Field("faceMesh", &GrannySandbox::faceMesh);
    type.Field("browsMesh", &GrannySandbox::browsMesh);
    type.Field("hitByPan", &GrannySandbox::hitByPan);
    type.Field("leftEye", &GrannySandbox::leftEye);
    type.Field("rightEye", &GrannySandbox::rightEye);
    type.Field("footstepSounds", &GrannySandbox::footstepSounds);
    type.Field("hmm", &GrannySandbox::hmm);
    type.Field("grunt", &GrannySandbox::grunt);
    type.Field("chasingCat", &GrannySandbox::chasingCat);
    type.Field("chased", &GrannySandbox::chased);
    type.Field("aimed", &GrannySandbox::aimed);
    type.Field("matchHitOffsetFloat", &GrannySandbox::matchHitOffsetFloat);
    type.Field("walkPoints", &GrannySandbox::walkPoints);
    type.Field("actionTime", &GrannySandbox::actionTime);
    type.Field("chaseMaxTime", &GrannySandbox::chaseMaxTime);
    type.Method("HitByPan", &GrannySandbox::HitByPan);
    // HitByPan invokes this name and HitByCat the next one; changing a string here means changing
    // it there.
    type.Method("ReloadScene", &GrannySandbox::ReloadScene);
    type.Method("RestorePositions", &GrannySandbox::RestorePositions);
}

namespace {

constexpr const char* kSandboxScene = "SandboxScene";

// The swing's state of her controller.
constexpr const char* kHitState = "Hit";

constexpr float kPanScaleTime = 0.3f;
constexpr float kAimRate = 3.0f;
constexpr float kAimedAngle = 0.1f;
constexpr float kReloadDelay = 2.0f;
constexpr float kKnockoutTime = 20.0f;
constexpr float kGlideTime = 1.0f;

// Her own sight test: narrower than a throw's, and anywhere in the house.
constexpr float kOwnViewAngle = 85.0f;

// The swing's hand target.
constexpr Vector3 kHitPositionWeights{1.0f, 0.0f, 1.0f};
// Start and end of the part of the swing in which MatchTarget pulls the hand towards the cat.
constexpr float kHitMatchStart = 0.4f;
constexpr float kHitMatchEnd = 0.54f;

} // namespace

void GrannySandbox::Awake() {
    GrannyShared::Awake();
    // Fetched before Start, so a mood change that comes early can already switch the agent.
    agent = GetComponent<NavMeshAgent>();
}

void GrannySandbox::Start() {
    // Both fields and agent refer to the same component, so switching it off through one affects
    // walks and chases alike.
    _navAgent1 = GetComponent<NavMeshAgent>();
    _navAgent = GetComponent<NavMeshAgent>();
    // Starts her animated, with the body colliders off; knockout stays false because only a switch
    // to the ragdoll sets it.
    DoRagdoll(false);
    TakeEyeRestRotations();
    Trigger("walk");
}

void GrannySandbox::Update() {
    if (Input::GetKeyDown(KeyCode::R))
        AngryWithCat();
    CalmDownOnKeyN();
    // While she is knocked out only the key handling above runs; routine, chase, face and eyes
    // wait until Recover clears the flag.
    if (knockout)
        return;

    const float dt = Time::GetDeltaTime();
    MoveFace(grannyMood, dt);
    switch (grannyMood) {
    case GrannyMood::Normal:
        IdleWalking();
        break;
    case GrannyMood::Kind:
        break;
    case GrannyMood::Angry:
        // During the fist threat she only turns on the spot; ChaseCat would go on with the chase
        // she has just given up.
        if (IsInState(kFistThreatState)) {
            TurnToTarget(dt);
        } else {
            ChaseCat();
        }
        break;
    }
    FollowWithEyes(dt);
}

// ---- Calls, the sight tests, the chase and the swing.

void GrannySandbox::AngryWithCat() {
    chasingCat = true;
    ChaseMusic(true);
    Trigger("walkpan");
    // Clears chased as well, so getting angry again in the middle of an aim sends her back to
    // approaching the cat.
    MakeGrannyAngry();
}

void GrannySandbox::ChasePlayerCat() {
    AngryWithCat();
}

void GrannySandbox::CallGranny(Vector3 _callPoint) {
    callPoint = _callPoint;
    // Restarts the clock Chase measures against, giving each call the full chaseMaxTime.
    chaseStartTime = Time::GetTime();
    AngryWithCat();
    lookout = false;
    AudioSource::PlayClipAtPoint(hmm, GetTransform().GetPosition());
}

void GrannySandbox::ForceCheckForCat() {
    if (!LookForCat())
        return;
    SpotPlayerCat();
    AngryWithCat();
}

// Not a mere query: a successful look restarts the chase clock, so a cat that keeps being seen
// keeps the chase alive.
bool GrannySandbox::LookForCat() {
    CatPlayer* player = CatPlayer::Instance.Get();
    if (player == nullptr || !Sees(player->GetGameObject(), player->GetInBox(), kOwnViewAngle))
        return false;
    chaseStartTime = Time::GetTime();
    return true;
}

void GrannySandbox::ChaseCat() {
    AnswerCall(*this, Time::GetTime());
    if (chased && !aimed)
        TurnSideToCat(Time::GetDeltaTime());
    // A separate test rather than an else, because TurnSideToCat may have set aimed in this same
    // frame.
    if (chased && aimed)
        SwingAtCat();
}

void GrannySandbox::WalkToCallPoint(float now) {
    // The agent has to be enabled by now, which MakeGrannyAngry did when the call came in.
    if (NavMeshAgent* navAgent = _navAgent.Get())
        navAgent->SetDestination(callPoint);
    LookOutAtCallPoint(now);
    // Also in the frame she gave up: the next call then starts with the chase.
    if (LookForCat()) {
        SpotPlayerCat();
        Trigger("walkpan");
        chaseStartTime = now;
    }
}

void GrannySandbox::Chase(float now) {
    // Example with chaseMaxTime 10 and a start at 5 s: until 15 s she heads for the cat's current
    // position, and past 15 s she gives up. At exactly 15 s neither branch runs and the next frame
    // decides.
    const float elapsed = now - chaseStartTime;
    if (elapsed < chaseMaxTime) {
        GameObject* target = cat.Get();
        if (target == nullptr)
            return;
        const Vector3 targetPosition = target->GetTransform().GetPosition();
        if (NavMeshAgent* navAgent = _navAgent.Get())
            navAgent->SetDestination(targetPosition);
        if (Vector3::Distance(GetTransform().GetPosition(), targetPosition) < kChasedDistance) {
            chased = true;
            // Left true by an earlier swing, aimed would make ChaseCat skip the turn and go
            // straight to the swing.
            aimed = false;
        }
    } else if (elapsed > chaseMaxTime) {
        chasingCat = false;
        chaseStartTime = now;
        Invoke("MakeGrannyNormal", kFistThreatTime);
        Trigger("fistthreat");
        // She stands still for the threat; MakeGrannyNormal, due after kFistThreatTime, switches
        // the agent on again.
        SetAgentEnabled(false);
    }
}

void GrannySandbox::TurnSideToCat(float dt) {
    GameObject* target = cat.Get();
    if (target == nullptr)
        return;
    Transform& transform = GetTransform();
    hitDir = target->GetTransform().GetPosition() - transform.GetPosition();
    Vector3 fromCat = hitDir.Normalized();
    fromCat.y = 0.0f;
    // The direction is flattened and made unit length again, then reversed. A cat at (3, 2, 4)
    // from her gives (-0.6, 0, -0.8); with her right axis on that, her left side faces the cat.
    fromCat = -fromCat.Normalized();
    transform.SetRight(Vector3::MoveTowards(transform.GetRight(), fromCat, kAimRate * dt));
    // The last 0.1 degree is snapped. Setting aimed ends these calls from ChaseCat, so the swing
    // is triggered once per aim.
    if (Vector3::Angle(transform.GetRight(), fromCat) <= kAimedAngle) {
        transform.SetRight(fromCat);
        aimed = true;
        Trigger("hit");
    }
}

void GrannySandbox::SwingAtCat() {
    Animator* ownAnimator = animator.Get();
    GameObject* target = cat.Get();
    // The trigger needs time to take effect, so nothing is matched until the animator has reached
    // the swing's state.
    if (ownAnimator == nullptr || target == nullptr || !IsInState(kHitState))
        return;
    Transform* hand = ownAnimator->GetBoneTransform(HumanBone::RightHand);
    if (hand == nullptr)
        return;
    const Vector3 catPosition = target->GetTransform().GetPosition();
    // Scales the gap between cat and hand: 0 aims at the cat itself, 1 leaves the hand where it
    // is. With the hand 2 m away and an offset of 0.25 the target lies 0.5 m from the cat.
    const Vector3 handTarget = catPosition + (hand->GetPosition() - catPosition) * matchHitOffsetFloat;
    ownAnimator->MatchTarget(handTarget, hand->GetRotation(), HumanBone::RightHand, kHitPositionWeights, 0.0f,
                             kHitMatchStart, kHitMatchEnd);
}

void GrannySandbox::HitByPan() {
    AudioSource::PlayClipAtPoint(hitByPan, GetTransform().GetPosition());
    if (SleepEyes* eyes = SleepEyes::Instance.Get())
        eyes->sleep = true;
    Invoke("ReloadScene", kReloadDelay);
}

void GrannySandbox::ReloadScene() {
    // The scene loads inside the callback, so the reload waits until Interstitial runs it.
    AdManager::Interstitial([] { SceneManager::LoadScene(kSandboxScene); });
}

// ---- Moods and the pan.

void GrannySandbox::MakeGrannyAngry() {
    // Takes her out of the routine: she may be sitting at a stop with the agent off, so both flags
    // are cleared and the agent is switched on before any chase.
    onPoint = false;
    sitOn = false;
    SetAgentEnabled(true);
    chased = false;
    if (Transform* panTransform = pan.Get()) {
        // Shrunk before it is shown, so the pan grows from nothing and does not flash up at the
        // size it had.
        panTransform->SetLocalScale(Vector3::Zero());
        panTransform->GetGameObject().SetActive(true);
        Tweens::ScaleTo(*panTransform, Vector3::One(), kPanScaleTime);
    }
    grannyMood = GrannyMood::Angry;
}

void GrannySandbox::MakeGrannyNormal() {
    onPoint = false;
    sitOn = false;
    SetAgentEnabled(true);
    chasingCat = false;
    chased = false;
    if (Transform* panTransform = pan.Get()) {
        // Runs to its end whatever mood comes next: a pan drawn meanwhile is put away with it.
        Tweens::ScaleTo(*panTransform, Vector3::Zero(), kPanScaleTime).OnComplete([panRef = pan] {
            // Looked up only when the shrinking ends, since the pan may be gone by then.
            if (Transform* put = panRef.Get())
                put->GetGameObject().SetActive(false);
        });
    }
    // This value is what a frozen CatOpponent waits for.
    grannyMood = GrannyMood::Normal;
    Trigger("walk");
    ChaseMusic(false);
}

void GrannySandbox::MakeGrannyKind() {
    if (Transform* panTransform = pan.Get())
        panTransform->GetGameObject().SetActive(false);
    grannyMood = GrannyMood::Normal;
}

// ---- The knock-out.

void GrannySandbox::HitByCat() {
    // A second hit would save the limp pose over the standing one and schedule another recovery.
    if (knockout)
        return;
    // Must come before the ragdoll starts, as physics moves the limbs from then on. She gets up 21
    // s after the hit: 20 s on the floor and 1 s of gliding back.
    SaveRigPositions();
    DoRagdoll(true);
    Invoke("RestorePositions", kKnockoutTime);
}

void GrannySandbox::DoRagdoll(bool isRagdoll) {
    // The animator and physics would both move the bones, so one is off while the other is on.
    if (Animator* ownAnimator = animator.Get())
        ownAnimator->SetEnabled(!isRagdoll);
    for (Collider* collider : GetGameObject().GetComponentsInChildren<Collider>()) {
        // The head's collider keeps its own setting in both modes, whether or not she is a
        // ragdoll.
        if (!collider->GetGameObject().CompareTag("GrannyHead"))
            collider->SetEnabled(isRagdoll);
    }
    ActivateRigidbodies(isRagdoll);
    // The knock-out's effects run once per fall. Switching the ragdoll off does not clear
    // knockout; Recover does that.
    if (isRagdoll && !knockout) {
        knockout = true;
        AudioSource::PlayClipAtPoint(grunt, GetTransform().GetPosition());
        ChaseMusic(false);
        if (NavMeshAgent* navAgent = _navAgent.Get())
            navAgent->SetStopped(true);
        catSpotted = false;
    }
}

void GrannySandbox::SaveRigPositions() {
    rigPositions.clear();
    rigRotations.clear();
    // Both lists follow the order of this search, and RestorePositions pairs them with the bodies
    // by index.
    for (Rigidbody* body : GetGameObject().GetComponentsInChildren<Rigidbody>()) {
        rigPositions.push_back(body->GetTransform().GetPosition());
        rigRotations.push_back(body->GetTransform().GetRotation());
    }
}

void GrannySandbox::RestorePositions() {
    const std::vector<Rigidbody*> bodies = GetGameObject().GetComponentsInChildren<Rigidbody>();
    // The scene keeps her bodies as they were at the hit; a list that changed anyway is paired
    // only as far as both go.
    const std::size_t count = std::min(bodies.size(), rigPositions.size());
    for (std::size_t i = 0; i < count; ++i) {
        Transform& limb = bodies[i]->GetTransform();
        Tween move = Tweens::MoveTo(limb, rigPositions[i], kGlideTime);
        Tweens::RotateTo(limb, rigRotations[i], kGlideTime);
        // All glides take the same time, so one completion, on the last limb, is enough and
        // Recover runs once.
        if (i + 1 == count) {
            // Holds a reference instead of a bare this, because she may be destroyed during the
            // glide.
            move.OnComplete([self = Ref<GrannySandbox>(this)] {
                if (GrannySandbox* granny = self.Get())
                    granny->Recover();
            });
        }
    }
}

void GrannySandbox::Recover() {
    DoRagdoll(false);
    if (NavMeshAgent* navAgent = _navAgent.Get())
        navAgent->SetStopped(false);
    // Called to her own position, she gets up angry, with a fresh chase clock, and searches where
    // she fell.
    CallGranny(GetTransform().GetPosition());
    // Cleared last, so Update takes over only when the animator, the agent and the new call are in
    // place.
    knockout = false;
}

// ---- The daily routine.

void GrannySandbox::IdleWalking() {
    GrannyShared::IdleWalking(*this);
}

void GrannySandbox::WalkToStop(Vector3 position) {
    // The agent may still be off from the last seat and has to be on before it is given a
    // destination.
    SetAgentEnabled(true);
    if (NavMeshAgent* navAgent = _navAgent1.Get())
        navAgent->SetDestination(position);
}

void GrannySandbox::KeepAgentOffAtSeat(bool /*sitting*/) {
    // The agent was switched off on arrival and is left so.
}

void GrannySandbox::LeaveStop() {
    // The walk's next destination switches the agent on again.
}

// ---- Head and helpers.

void GrannySandbox::OnAnimatorIK(int /*layerIndex*/) {
    // Nothing to aim when the shared setup yields no animator; without a look point only that
    // setup takes effect.
    Animator* ownAnimator = BeginLookAt();
    if (ownAnimator == nullptr)
        return;
    if (Transform* point = lookPoint.Get())
        ownAnimator->SetLookAtPosition(point->GetPosition());
}

void GrannySandbox::SetAgentEnabled(bool on) {
    if (NavMeshAgent* navAgent = agent.Get())
        navAgent->SetEnabled(on);
}
