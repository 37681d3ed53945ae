/*
 * Drives the rival cat as a four-state machine: Update reads currentState, and the private helpers
 * change it together with the animator trigger, the agent and the sound. Walking and Idling
 * alternate through MoveToNextWaypoint and StartIdling. A player cat close by interrupts either
 * with Hissing, and Suspend overrides every state until Granny's mood is Normal. Start must have
 * fetched the components and the eyes' rest rotations before the other methods can use them. The
 * eyes run apart from the states, in LateUpdate.
 */
#include "Scripts/granny/CatOpponent.h"

#include <algorithm>
#include <limits>

#include "Scripts/flow/Tutorial.h"
#include "Scripts/granny/Granny.h"
#include "Scripts/player/CatPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

// The strings are separate from the C++ names, so renaming a member does not rename its
// registration.
CATGAME_REGISTER_TYPE(CatOpponent, engine::Behaviour) {
    type.Field("waypoints", &CatOpponent::waypoints);
    type.Field("leftEye", &CatOpponent::leftEye);
    type.Field("rightEye", &CatOpponent::rightEye);
    type.Field("head", &CatOpponent::head);
    type.Field("idleTime", &CatOpponent::idleTime);
    type.Field("hissDistance", &CatOpponent::hissDistance);
    type.Field("hissCooldown", &CatOpponent::hissCooldown);
    type.Field("idleAnimations", &CatOpponent::idleAnimations);
    type.Field("suspenseParticle", &CatOpponent::suspenseParticle);
    type.Method("SuspendStop", &CatOpponent::SuspendStop);
}

namespace {

constexpr float kTurnRate = 5.0f;
constexpr float kEyeFollowAngle = 40.0f;
// With the project's fixed step of 0.02 s the eyes take their target in one frame.
constexpr float kEyeFollowRate = 50.0f;

// Share of the remaining turn to cover in this frame, capped so that a long frame lands on the
// target instead of passing it: rate 5 with dt 0.02 gives 0.1, while dt 0.5 gives 2.5 and is cut
// to 1.
float Fraction(float rate, float dt) {
    return std::min(rate * dt, 1.0f);
}

} // namespace

void CatOpponent::Awake() {
    Instance = this;
}

void CatOpponent::Start() {
    // Taken before FollowWithEyes first turns the eyes; a later reading would store a gaze as the
    // rest pose.
    if (Transform* eye = leftEye.Get())
        leftEyeRot = eye->GetLocalRotation();
    if (Transform* eye = rightEye.Get())
        rightEyeRot = eye->GetLocalRotation();
    agent = GetComponent<NavMeshAgent>();
    animator = GetComponent<Animator>();
    audioSource = GetComponent<AudioSource>();
    // On a first run the rival gets no destination: it arrives where it stands, idles, and leaves
    // that idle once the tutorial is done.
    if (Prefs::HasKey(Tutorial::kTutorialComplete))
        MoveToNextWaypoint();
}

void CatOpponent::Update() {
    // Checked first, so a frozen rival neither hisses nor counts its timers. With no Granny in the
    // scene nothing here ends the freeze, and it lasts until SuspendStop is called from elsewhere.
    if (currentState == CatState::Suspending) {
        const Granny* granny = Granny::Instance.Get();
        if (granny != nullptr && granny->grannyMood == GrannyMood::Normal) {
            // The waypoint SuspendStop chose is replaced at once: one waypoint is passed over.
            SuspendStop();
            // Example with four waypoints and currentWaypointIndex 1: SuspendStop heads for
            // waypoint 1 and sets the index to 2, then this call heads for waypoint 2 and sets it
            // to 3.
            MoveToNextWaypoint();
        }
        return;
    }

    const CatPlayer* player = CatPlayer::Instance.Get();
    const Vector3 position = GetTransform().GetPosition();
    // Without a player cat the distance is infinite: no hiss starts, and a running one ends as
    // soon as its cooldown is over.
    const float distance = player != nullptr
                               ? Vector3::Distance(position, player->GetTransform().GetPosition())
                               : std::numeric_limits<float>::infinity();
    // Leaving out the Hissing state keeps the trigger, the timer and the sound from restarting in
    // every frame the player cat stays near.
    if (distance <= hissDistance && currentState != CatState::Hissing) {
        StartHissing();
        return;
    }

    const float dt = Time::GetDeltaTime();
    if (currentState == CatState::Hissing) {
        if (player != nullptr)
            TurnTowards(player->GetTransform().GetPosition(), dt);
        hissTimer += dt;
        // Both conditions must hold. With a cooldown of 2 s and a distance of 3 m, a player cat
        // that leaves after 1 s is still hissed at until 2 s, and one that stays at 2.5 m keeps
        // the hiss going without limit.
        if (hissTimer >= hissCooldown && distance > hissDistance)
            ResumeWalkingOrIdling();
    }
    // The state is read afresh, so an idle started by the block above already counts this frame's
    // dt.
    if (currentState == CatState::Idling) {
        idleTimer += dt;
        // The timer keeps running while the tutorial holds the rival back, so once that is done an
        // idle already past idleTime ends in the same frame.
        if (idleTimer >= idleTime && TutorialComplete())
            MoveToNextWaypoint();
    }
    if (currentState == CatState::Walking) {
        // Arrival is judged only when no path is pending, because until then the remaining
        // distance does not yet describe the new destination.
        const NavMeshAgent* ownAgent = agent.Get();
        if (ownAgent != nullptr && !ownAgent->IsPathPending() &&
            ownAgent->GetRemainingDistance() <= ownAgent->stoppingDistance)
            StartIdling();
    }
}

// Does not look at currentState, so the eyes move while the rival hisses or is frozen too.
void CatOpponent::LateUpdate() {
    FollowWithEyes(Time::GetDeltaTime());
}

void CatOpponent::Suspend(Vector3 suspendPos) {
    // Exactly 10 m is already too far, and the negated test also rejects a distance that is not a
    // number.
    if (!(Vector3::Distance(GetTransform().GetPosition(), suspendPos) < kSuspendDistance))
        return;
    currentState = CatState::Suspending;
    Trigger("Suspend");
    if (ParticleSystem* particle = suspenseParticle.Get())
        particle->Play();
}

void CatOpponent::SuspendStop() {
    if (ParticleSystem* particle = suspenseParticle.Get())
        particle->Stop();
    // Set before the walk because MoveToNextWaypoint returns early without waypoints; the rival
    // then idles instead of staying frozen.
    currentState = CatState::Idling;
    MoveToNextWaypoint();
}

// Leaves the state, the animation and the sound untouched when there are no waypoints.
void CatOpponent::MoveToNextWaypoint() {
    if (waypoints.empty())
        return;
    Trigger("Walk");
    if (NavMeshAgent* ownAgent = agent.Get()) {
        // An empty entry keeps the agent's old destination, yet the index below still moves past
        // it.
        if (const Transform* waypoint = waypoints[static_cast<std::size_t>(currentWaypointIndex)].Get())
            ownAgent->SetDestination(waypoint->GetPosition());
    }
    currentState = CatState::Walking;
    // Advanced on departure, so during a walk the index already names the stop after the one being
    // approached. With three waypoints, leaving for waypoint 2 gives (2 + 1) % 3 = 0.
    currentWaypointIndex = (currentWaypointIndex + 1) % static_cast<int>(waypoints.size());
    StopSound();
}

void CatOpponent::StartIdling() {
    // Without idle animations the state and the timer still change; only the trigger is left out.
    if (!idleAnimations.empty())
        Trigger(idleAnimations[static_cast<std::size_t>(
            Random::Range(0, static_cast<int>(idleAnimations.size())))]);
    currentState = CatState::Idling;
    idleTimer = 0.0f;
    StopSound();
}

void CatOpponent::StartHissing() {
    Trigger("Hiss");
    currentState = CatState::Hissing;
    hissTimer = 0.0f;
    // The destination stays: a hiss on the way goes on to the waypoint after it.
    if (NavMeshAgent* ownAgent = agent.Get())
        ownAgent->SetStopped(true);
    if (AudioSource* source = audioSource.Get())
        source->Play();
}

// Relies on the destination StartHissing left in place: distance still to go means the hiss broke
// off a walk. A rival stopped on its way to waypoint 1 has index 2 by then and goes on to waypoint
// 2. At its stop, or without an agent, it begins a new idle.
void CatOpponent::ResumeWalkingOrIdling() {
    NavMeshAgent* ownAgent = agent.Get();
    if (ownAgent != nullptr && ownAgent->GetRemainingDistance() > ownAgent->stoppingDistance) {
        MoveToNextWaypoint();
    } else {
        StartIdling();
    }
    // Undoes the stop from StartHissing in both branches; without it the agent would keep its new
    // destination but not move.
    if (ownAgent != nullptr)
        ownAgent->SetStopped(false);
    StopSound();
}

void CatOpponent::TurnTowards(Vector3 target, float dt) {
    Transform& self = GetTransform();
    const Quaternion facing = Quaternion::LookRotation(target - self.GetPosition(), Vector3::Up());
    self.SetRotation(Quaternion::Lerp(self.GetRotation(), facing, Fraction(kTurnRate, dt)));
}

void CatOpponent::FollowWithEyes(float dt) {
    const Transform* ownHead = head.Get();
    const CatPlayer* player = CatPlayer::Instance.Get();
    // Without a head or a player cat the eyes stay as they are; they do not drift back to rest.
    if (ownHead == nullptr || player == nullptr)
        return;
    const Camera* camera = Camera::GetMain();
    const float angle =
        Vector3::Angle(ownHead->GetUp(), player->GetTransform().GetPosition() - ownHead->GetPosition());
    // The player cat's position decides whether the eyes follow, but what they look at is the
    // camera.
    const bool follow = angle < kEyeFollowAngle && !player->GetInBox() && camera != nullptr;
    Transform* eyes[] = {leftEye.Get(), rightEye.Get()};
    const Quaternion rest[] = {leftEyeRot, rightEyeRot};
    for (int i = 0; i < 2; ++i) {
        Transform* eye = eyes[i];
        if (eye == nullptr)
            continue;
        if (follow) {
            const Quaternion current = eye->GetRotation();
            const Vector3 toView = camera->GetTransform().GetPosition() - eye->GetPosition();
            // The shortest turn that brings the eye's up axis onto the line to the camera, put in
            // front of its current world rotation.
            const Quaternion target = Quaternion::FromToRotation(eye->GetUp(), toView) * current;
            eye->SetRotation(
                Quaternion::Slerp(current, target, Fraction(kEyeFollowRate, Time::GetFixedDeltaTime())));
        } else {
            // Eased in local space, so the eyes come to rest relative to the head however the body
            // has turned.
            eye->SetLocalRotation(
                Quaternion::Lerp(eye->GetLocalRotation(), rest[i], Fraction(kTurnRate, dt)));
        }
    }
}

bool CatOpponent::TutorialComplete() const {
    const Tutorial* tutorial = Tutorial::Instance.Get();
    // A live tutorial's own flag decides; the saved key is asked only in a scene without one.
    return tutorial != nullptr ? tutorial->tutorialComplete : Prefs::HasKey(Tutorial::kTutorialComplete);
}

void CatOpponent::Trigger(const std::string& trigger) {
    if (Animator* ownAnimator = animator.Get())
        ownAnimator->SetTrigger(trigger);
}

void CatOpponent::StopSound() {
    if (AudioSource* source = audioSource.Get())
        source->Stop();
}
