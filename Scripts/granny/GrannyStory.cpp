#include "Scripts/granny/GrannyStory.h"

#include <algorithm>

#include "Scripts/granny/CatOpponent.h"
#include "Scripts/granny/GrannyFootsteps.h"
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
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tweens.h"

using namespace engine;

CATGAME_REGISTER_TYPE(GrannyStory, Granny) {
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
    type.Method("PlayFootstepSound", &GrannyStory::PlayFootstepSound);
}

namespace {

constexpr float kAngryAnimatorSpeed = 3.0f;
constexpr float kChaseStopDistance = 1.5f;
constexpr float kCatchDistance = 1.6f;
constexpr float kCarryTime = 0.5f;
constexpr float kLookPointDrop = 0.4f;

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
    Instance = this;
    animator = GetComponent<Animator>();
    _agent = GetComponent<NavMeshAgent>();
    stepRandom = GrannyFootsteps::MakeStepRandom();
}

void GrannyStory::Start() {
    DoRagdoll(false);
    if (Transform* eye = leftEye.Get())
        leftEyeRot = eye->GetLocalRotation();
    if (Transform* eye = rightEye.Get())
        rightEyeRot = eye->GetLocalRotation();
    if (Prefs::HasKey(Tutorial::kTutorialComplete))
        Trigger("walk");
}

void GrannyStory::Update() {
    if (Input::GetKeyDown(KeyCode::R) && !HoldsCaughtCat()) {
        cat = GrannyShared::PlayerCatObject();
        AngryWithCat();
    }
    if (Input::GetKeyDown(KeyCode::N)) {
        chasingCat = false;
        Trigger("stay");
        MakeGrannyKind();
    }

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
        if (Prefs::HasKey(Tutorial::kTutorialComplete) && !IsInState(GrannyShared::kFistThreatState)) {
            ChaseCat();
        } else if (IsInState(GrannyShared::kFistThreatState)) {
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

void GrannyStory::AngryWithCat() {
    chasingCat = true;
    GrannyShared::ChaseMusic(true);
    Trigger("walk");
    MakeGrannyAngry();
}

void GrannyStory::CallGranny(Vector3 _callPoint) {
    if (HoldsCaughtCat())
        return;
    callPoint = _callPoint;
    walkToCallPointStartTime = Time::GetTime();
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
    cat = GrannyShared::PlayerCatObject();
    catSpotted = true;
    lookout = false;
    AngryWithCat();
}

bool GrannyStory::LookForPlayerCat() {
    CatPlayer* player = CatPlayer::Instance.Get();
    if (player == nullptr || !Sees(player->GetGameObject(), player->GetInBox()))
        return false;
    cat = &player->GetGameObject();
    return true;
}

bool GrannyStory::LookForCat() {
    CatPlayer* player = CatPlayer::Instance.Get();
    CatOpponent* rival = CatOpponent::Instance.Get();
    const bool playerSeen = player != nullptr && Sees(player->GetGameObject(), player->GetInBox());
    // A hidden rival (during its punishment) is not there to be seen.
    const bool rivalSeen = rival != nullptr && rival->GetGameObject().IsActiveInHierarchy() &&
                           Sees(rival->GetGameObject(), false);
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
    return playerSeen || rivalSeen;
}

bool GrannyStory::Sees(const GameObject& catObject, bool inBox) {
    if (!GrannyShared::Sees(GetTransform(), animator.Get(), catObject, inBox, GrannyShared::kViewAngle))
        return false;
    if (!(Vector3::Distance(catObject.GetTransform().GetPosition(), callPoint) <
          GrannyShared::kCallPointRange))
        return false;
    chaseStartTime = Time::GetTime();
    return true;
}

void GrannyStory::ChaseCat() {
    GrannyShared::AnswerCall(*this, Time::GetTime());
    TryCatch();
}

void GrannyStory::WalkToCallPoint(float now) {
    if (now - walkToCallPointStartTime < walkToCallPointMaxTime) {
        if (NavMeshAgent* agent = _agent.Get())
            SetNavMeshDestination(*agent, callPoint);
        GrannyShared::LookOutAtCallPoint(*this, now);
        // Also in the frame she gave up: a cat seen then starts the next call with the chase.
        if (LookForCat())
            catSpotted = true;
    } else {
        Log::Info("MaxWalkingTimeLimit");
        chasingCat = false;
        Trigger("walk");
        MakeGrannyNormal();
    }
}

void GrannyStory::Chase(float now) {
    if (now - chaseStartTime < chaseMaxTime) {
        GameObject* target = cat.Get();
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
        if (distance < GrannyShared::kChasedDistance) {
            chased = true;
            aimed = false;
        }
    } else {
        Log::Info("MaxChasingTimeLimit");
        chasingCat = false;
        Invoke("MakeGrannyNormal", GrannyShared::kFistThreatTime);
        Trigger("fistthreat");
        SetAgentEnabled(false);
    }
}

void GrannyStory::TryCatch() {
    if (aimed || !chased)
        return;
    GameObject* target = cat.Get();
    if (target == nullptr || !(Vector3::Distance(GetTransform().GetPosition(),
                                                 target->GetTransform().GetPosition()) < kCatchDistance)) {
        chased = false;
        aimed = false;
        return;
    }
    aimed = true;
    SetAgentEnabled(false);
    if (target == GrannyShared::PlayerCatObject()) {
        CatchPlayerCat(*target);
    } else {
        Trigger("stay");
        StartPunishment(false);
        CountCatch(false);
    }
}

void GrannyStory::CatchPlayerCat(GameObject& playerCat) {
    Trigger("catchcat");
    if (auto* controller = playerCat.GetComponent<CharacterController>())
        controller->SetEnabled(false);
    Transform& carried = playerCat.GetTransform();
    if (Transform* hold = catCatchedPos.Get()) {
        // Both glides end where the hands are now.
        Tweens::MoveTo(carried, hold->GetPosition(), kCarryTime).OnComplete([] { StartPunishment(true); });
        Tweens::RotateTo(carried, hold->GetRotation(), kCarryTime);
    }
    CountCatch(true);
}

void GrannyStory::TurnToTarget(float dt) {
    GrannyShared::TurnTowards(GetTransform(), cat.Get(), dt);
}

// ---- Moods.

void GrannyStory::MakeGrannyAngry() {
    if (Animator* ownAnimator = animator.Get())
        ownAnimator->SetSpeed(kAngryAnimatorSpeed);
    onPoint = false;
    sitOn = false;
    SetAgentEnabled(true);
    grannyMood = GrannyMood::Angry;
    chased = false;
}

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
    GrannyShared::ChaseMusic(false);
}

void GrannyStory::MakeGrannyKind() {
    // Only the mood: the animator speed, the music and a spotted cat stay as they are.
    grannyMood = GrannyMood::Normal;
}

void GrannyStory::UpdateGrannyMood(GrannyMood mood) {
    GrannyShared::MoveFace(faceMesh.Get(), browsMesh.Get(), mood, Time::GetDeltaTime());
}

// ---- Eyes and head.

void GrannyStory::FollowWithEyes(float dt) {
    GrannyShared::FollowWithEyes(animator.Get(), leftEye.Get(), rightEye.Get(), leftEyeRot, rightEyeRot, dt);
}

void GrannyStory::OnAnimatorIK(int /*layerIndex*/) {
    Animator* ownAnimator = animator.Get();
    if (ownAnimator == nullptr)
        return;
    if (!((chasingCat && catSpotted) || IsInState(GrannyShared::kFistThreatState)))
        return;
    ownAnimator->SetLookAtWeight(1.0f);
    if (IsTargetPlayerCat()) {
        if (Transform* point = lookPoint.Get()) {
            ownAnimator->SetLookAtPosition(point->GetPosition() - Vector3::Up() * kLookPointDrop);
        }
    } else if (const CatOpponent* rival = CatOpponent::Instance.Get()) {
        // Also while no target has been chosen yet.
        ownAnimator->SetLookAtPosition(rival->GetTransform().GetPosition());
    }
}

// ---- The daily routine.

void GrannyStory::IdleWalking() {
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
    if (agent == nullptr || !agent->IsEnabled())
        return;
    agent->SetStopped(true);
    agent->SetEnabled(false);
    if (sitting)
        Log::Info("Агент не выключен");
}

void GrannyStory::LeaveStop() {
    SetAgentEnabled(true);
}

// ---- Navigation fallback.

bool GrannyStory::SetNavMeshDestination(NavMeshAgent& agent, Vector3 target) {
    if (!agent.IsOnNavMesh())
        PlaceAgentOnNavMesh(agent);
    const bool found = FindClosestNavMeshPoint(target, closestPoint);
    if (found)
        agent.SetDestination(closestPoint);
    return found;
}

void GrannyStory::PlaceAgentOnNavMesh(NavMeshAgent& agent) {
    Vector3 point;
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
    _closestPoint = position;
    Log::Info("Не удалось найти точку на NavMesh в пределах maxDistance");
    return false;
}

// ---- Start-up, footsteps and helpers.

void GrannyStory::DoRagdoll(bool isRagdoll) {
    if (Animator* ownAnimator = animator.Get())
        ownAnimator->SetEnabled(!isRagdoll);
    ActivateRigidbodies(isRagdoll);
}

void GrannyStory::ActivateRigidbodies(bool isActive) {
    for (Rigidbody* body : GetGameObject().GetComponentsInChildren<Rigidbody>())
        body->SetKinematic(!isActive);
}

void GrannyStory::PlayFootstepSound() {
    GrannyFootsteps::PlayOneOf(footstepSounds, GetTransform().GetPosition(), stepRandom);
}

bool GrannyStory::IsTargetPlayerCat() const {
    const GameObject* target = cat.Get();
    return target != nullptr && target == GrannyShared::PlayerCatObject();
}

bool GrannyStory::IsInState(const char* stateName) const {
    return GrannyShared::IsInState(animator.Get(), stateName);
}

void GrannyStory::Trigger(const char* trigger) {
    GrannyShared::Trigger(animator.Get(), trigger);
}

void GrannyStory::SetAgentEnabled(bool on) {
    if (NavMeshAgent* agent = _agent.Get())
        agent->SetEnabled(on);
}
