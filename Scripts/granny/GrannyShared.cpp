/*
 * Holds the steps that both grandmother forms call from their own frames: easing the face and
 * eyes, turning to the target, testing whether a cat can be seen, looking round at a call point
 * and settling onto a seat. The forms decide the order; these functions work on shared state,
 * above all chasingCat, lookout, callPoint, chaseStartTime and cat. Awake has to run first,
 * because it fetches the animator that the head, foot and trigger steps rely on. Without an
 * animator those steps do nothing, report false or fall back to her own position.
 */
#include "Scripts/granny/GrannyShared.h"

#include <algorithm>

#include "Scripts/granny/GrannyFootsteps.h"
#include "Scripts/objects/Radio.h"
#include "Scripts/player/CatPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"

using namespace engine;

// No fields here: each form registers the fields its scene files set, in the order its dumps list them.
CATGAME_REGISTER_TYPE(GrannyShared, Granny) {
    // Registered by name for the walk animations' event, so the string has to stay the one the
    // event uses.
    type.Method("PlayFootstepSound", &GrannyShared::PlayFootstepSound);
}

namespace {

constexpr float kTurnRate = 5.0f;
// Weight units per second: a full change from 0 to 100 takes one second.
constexpr float kBlendShapeRate = 100.0f;
constexpr float kEyeFollowAngle = 40.0f;
constexpr float kSightRange = 10.0f;
constexpr float kSightTargetHeight = 1.0f;
constexpr float kSightBeyondTarget = 0.5f;
constexpr float kSeatDistance = 0.5f;
constexpr float kSeatTurnRate = 3.0f;
constexpr float kSitDownTime = 0.9f;
constexpr Vector3 kFootWeights{1.0f, 1.0f, 1.0f};

// Share of the remaining turn to cover in this frame. A dt of 0.02 s gives 0.1; from 0.2 s upwards
// the cap of 1 applies, so a long frame lands on the target instead of turning past it.
float Fraction(float dt) {
    return std::min(kTurnRate * dt, 1.0f);
}

void MoveBlendShape(SkinnedMeshRenderer* mesh, int index, float target, float step) {
    if (mesh == nullptr)
        return;
    mesh->SetBlendShapeWeight(index, Mathf::MoveTowards(mesh->GetBlendShapeWeight(index), target, step));
}

Transform* HeadOf(const Animator* animator) {
    return animator != nullptr ? animator->GetBoneTransform(HumanBone::Head) : nullptr;
}

} // namespace

// The grandmother that wakes last holds Instance. A form that overrides this has to call it, or
// animator stays unset.
void GrannyShared::Awake() {
    Instance = this;
    animator = GetComponent<Animator>();
    stepRandom = GrannyFootsteps::MakeStepRandom();
}

// Has to run before the first FollowWithEyes, which eases the eyes back to these values. A missing
// eye leaves its stored rotation untouched.
void GrannyShared::TakeEyeRestRotations() {
    if (Transform* eye = leftEye.Get())
        leftEyeRot = eye->GetLocalRotation();
    if (Transform* eye = rightEye.Get())
        rightEyeRot = eye->GetLocalRotation();
}

void GrannyShared::CalmDownOnKeyN() {
    if (!Input::GetKeyDown(KeyCode::N))
        return;
    chasingCat = false;
    Trigger("stay");
    MakeGrannyKind();
}

void GrannyShared::SpotPlayerCat() {
    cat = PlayerCatObject();
    catSpotted = true;
    lookout = false;
}

void GrannyShared::LookOutAtCallPoint(float now) {
    // The lookout flag lets the trigger and the start time happen once per arrival, not in each
    // frame she stands near the point.
    if (Vector3::Distance(GetTransform().GetPosition(), callPoint) < kLookoutDistance && !lookout) {
        Trigger("lookout");
        lookout = true;
        lookoutTime = now;
    }
    // Counts from the start of the look-out, wherever she stands by now: begun at 20 s, it ends in
    // the first frame after 26 s.
    if (lookout && now - lookoutTime > kLookoutGiveUpTime) {
        chasingCat = false;
        Trigger("walk");
        MakeGrannyNormal();
    }
}

bool GrannyShared::LookForPlayerCat() {
    CatPlayer* player = CatPlayer::Instance.Get();
    if (player == nullptr || !SeesNearCallPoint(player->GetGameObject(), player->GetInBox()))
        return false;
    cat = &player->GetGameObject();
    return true;
}

bool GrannyShared::SeesNearCallPoint(const GameObject& catObject, bool inBox) {
    if (!Sees(catObject, inBox, kViewAngle))
        return false;
    // A negated less-than, so a cat at exactly 7 m is already too far away.
    if (!(Vector3::Distance(catObject.GetTransform().GetPosition(), callPoint) < kCallPointRange))
        return false;
    // A side effect of asking: each successful test moves the start of the chase time to now.
    chaseStartTime = Time::GetTime();
    return true;
}

// Normal sends all three weights to 0, so either expression fades out. From Kind to Angry, one
// face shape falls while the other rises.
void GrannyShared::MoveFace(GrannyMood mood, float dt) {
    const float step = kBlendShapeRate * dt;
    SkinnedMeshRenderer* brows = browsMesh.Get();
    SkinnedMeshRenderer* face = faceMesh.Get();
    MoveBlendShape(brows, 0, mood == GrannyMood::Angry ? 100.0f : 0.0f, step);
    MoveBlendShape(face, 0, mood == GrannyMood::Kind ? 100.0f : 0.0f, step);
    MoveBlendShape(face, 1, mood == GrannyMood::Angry ? 100.0f : 0.0f, step);
}

void GrannyShared::FollowWithEyes(float dt) {
    Transform* head = HeadOf(animator.Get());
    Camera* camera = Camera::GetMain();
    if (head == nullptr || camera == nullptr)
        return;
    const Vector3 cameraPosition = camera->GetTransform().GetPosition();
    const CatPlayer* player = CatPlayer::Instance.Get();
    // Decided once from the head, so both eyes follow or return together.
    const bool follow =
        Vector3::Angle(head->GetForward(), cameraPosition - head->GetPosition()) < kEyeFollowAngle &&
        !(player != nullptr && player->GetInBox());
    const float fraction = Fraction(dt);
    const Quaternion restRotations[] = {leftEyeRot, rightEyeRot};
    Transform* eyes[] = {leftEye.Get(), rightEye.Get()};
    for (int i = 0; i < 2; ++i) {
        Transform* eye = eyes[i];
        if (eye == nullptr)
            continue;
        if (follow) {
            const Quaternion look =
                Quaternion::LookRotation(cameraPosition - eye->GetPosition(), Vector3::Up());
            // A world rotation, because the camera is a point in the world. The rest pose is local
            // instead, so the eyes settle at the same place in the head however she is turned.
            eye->SetRotation(Quaternion::Lerp(eye->GetRotation(), look, fraction));
        } else {
            eye->SetLocalRotation(Quaternion::Lerp(eye->GetLocalRotation(), restRotations[i], fraction));
        }
    }
}

void GrannyShared::TurnToTarget(float dt) {
    const GameObject* target = cat.Get();
    if (target == nullptr)
        return;
    Transform& self = GetTransform();
    const Vector3 position = self.GetPosition();
    const Vector3 targetPosition = target->GetTransform().GetPosition();
    // Her own height replaces the target's, so a cat on a table turns her without tipping her
    // back.
    const Quaternion facing =
        Quaternion::LookRotation(Vector3(targetPosition.x, position.y, targetPosition.z) - position);
    self.SetRotation(Quaternion::Lerp(self.GetRotation(), facing, Fraction(dt)));
}

bool GrannyShared::Sees(const GameObject& catObject, bool inBox, float viewAngle) const {
    const Transform& self = GetTransform();
    const Vector3 position = self.GetPosition();
    const Vector3 catPosition = catObject.GetTransform().GetPosition();

    Vector3 toCat = catPosition - position;
    toCat.y = 0.0f;
    // The angle counts to either side of her facing: 160 leaves only a 40 degree wedge behind her
    // out of view.
    if (!(Vector3::Angle(self.GetForward(), toCat) < viewAngle))
        return false;

    Transform* head = HeadOf(animator.Get());
    const Vector3 eyes = head != nullptr ? head->GetPosition() : position;
    // Aims from her head, or her own position without one, at a point above the cat's origin. A
    // point 4 m away gives a ray of 4.5 m; from 9.5 m on, the 10 m limit decides.
    const Vector3 toTarget = catPosition + Vector3::Up() * kSightTargetHeight - eyes;
    // The target point lies inside the cat: nothing much beyond it can be the first thing seen.
    const float reach = std::min(kSightRange, toTarget.Magnitude() + kSightBeyondTarget);
    RaycastHit hit;
    if (!Physics::Raycast(eyes, toTarget.Normalized(), hit, reach))
        return false;
    if (hit.GetGameObject() != &catObject)
        return false;
    return !inBox;
}

GameObject* GrannyShared::PlayerCatObject() {
    CatPlayer* player = CatPlayer::Instance.Get();
    return player != nullptr ? &player->GetGameObject() : nullptr;
}

void GrannyShared::ChaseMusic(bool on) {
    if (Radio* radio = Radio::Instance.Get())
        radio->ChasingCat(on);
}

Animator* GrannyShared::BeginLookAt() {
    Animator* ownAnimator = animator.Get();
    if (ownAnimator == nullptr)
        return nullptr;
    if (!((chasingCat && catSpotted) || IsInState(kFistThreatState)))
        return nullptr;
    ownAnimator->SetLookAtWeight(1.0f);
    return ownAnimator;
}

bool GrannyShared::IsInState(const char* stateName) const {
    Animator* ownAnimator = animator.Get();
    return ownAnimator != nullptr && ownAnimator->GetCurrentAnimatorStateInfo(0).IsName(stateName);
}

void GrannyShared::Trigger(const char* trigger) {
    if (Animator* ownAnimator = animator.Get())
        ownAnimator->SetTrigger(trigger);
}

void GrannyShared::PlayFootstepSound() {
    GrannyFootsteps::PlayOneOf(footstepSounds, GetTransform().GetPosition(), stepRandom);
}

void GrannyShared::ActivateRigidbodies(bool isActive) {
    for (Rigidbody* body : GetGameObject().GetComponentsInChildren<Rigidbody>())
        body->SetKinematic(!isActive);
}

void GrannyShared::FaceAwayFromSeat(const Transform& stop, float dt) {
    Transform& self = GetTransform();
    // The height is dropped before normalising, so a tilted stop does not make her lean.
    Vector3 facing = -stop.GetForward();
    facing.y = 0.0f;
    self.SetForward(Vector3::MoveTowards(self.GetForward(), facing.Normalized(), kSeatTurnRate * dt));
}

bool GrannyShared::BackOntoSeat(const Transform& stop) {
    Animator* ownAnimator = animator.Get();
    Transform* foot = ownAnimator != nullptr ? ownAnimator->GetBoneTransform(HumanBone::RightFoot) : nullptr;
    if (foot == nullptr)
        return false;
    const Vector3 stopPosition = stop.GetPosition();
    // The foot keeps its present height and is drawn only sideways towards the seat; StayOnSeat
    // uses the stop's own height instead.
    ownAnimator->MatchTarget(Vector3(stopPosition.x, foot->GetPosition().y, stopPosition.z),
                             stop.GetRotation(), HumanBone::RightFoot, kFootWeights, 0.0f, 0.2f, 0.5f);
    // IdleWalking asks again each frame until all three conditions hold, so she does not sit down
    // halfway through the step or away from the seat.
    return ownAnimator->IsMatchingTarget() &&
           ownAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime > kSitDownTime &&
           Vector3::Distance(GetTransform().GetPosition(), stopPosition) < kSeatDistance;
}

void GrannyShared::StayOnSeat(const Transform& stop) {
    Animator* ownAnimator = animator.Get();
    Transform* foot = ownAnimator != nullptr ? ownAnimator->GetBoneTransform(HumanBone::RightFoot) : nullptr;
    if (foot == nullptr)
        return;
    ownAnimator->MatchTarget(stop.GetPosition(), stop.GetRotation(), HumanBone::RightFoot, kFootWeights, 0.0f,
                             0.5f, 0.6f);
}

const Transform* GrannyShared::CurrentStop() const {
    // Checked before the cast, which would turn a negative number into a huge index. With no stop,
    // IdleWalking returns at once and the routine stands still.
    if (actionNumber < 0 || actionNumber >= static_cast<int>(walkPoints.size()))
        return nullptr;
    return walkPoints[static_cast<std::size_t>(actionNumber)].Get();
}
