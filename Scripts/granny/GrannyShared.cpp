#include "Scripts/granny/GrannyShared.h"

#include <algorithm>

#include "Scripts/objects/Radio.h"
#include "Scripts/player/CatPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"

using namespace engine;

namespace {

constexpr float kTurnRate = 5.0f;
constexpr float kBlendShapeRate = 100.0f;
constexpr float kEyeFollowAngle = 40.0f;
constexpr float kSightRange = 10.0f;
constexpr float kSightTargetHeight = 1.0f;
constexpr float kSightBeyondTarget = 0.5f;
constexpr float kSeatDistance = 0.5f;
constexpr float kSeatTurnRate = 3.0f;
constexpr float kSitDownTime = 0.9f;
constexpr Vector3 kFootWeights{1.0f, 1.0f, 1.0f};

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

void GrannyShared::MoveFace(SkinnedMeshRenderer* face, SkinnedMeshRenderer* brows, GrannyMood mood,
                            float dt) {
    const float step = kBlendShapeRate * dt;
    MoveBlendShape(brows, 0, mood == GrannyMood::Angry ? 100.0f : 0.0f, step);
    MoveBlendShape(face, 0, mood == GrannyMood::Kind ? 100.0f : 0.0f, step);
    MoveBlendShape(face, 1, mood == GrannyMood::Angry ? 100.0f : 0.0f, step);
}

void GrannyShared::FollowWithEyes(const Animator* animator, Transform* leftEye, Transform* rightEye,
                                  Quaternion leftRest, Quaternion rightRest, float dt) {
    Transform* head = HeadOf(animator);
    Camera* camera = Camera::GetMain();
    if (head == nullptr || camera == nullptr)
        return;
    const Vector3 cameraPosition = camera->GetTransform().GetPosition();
    const CatPlayer* player = CatPlayer::Instance.Get();
    const bool follow =
        Vector3::Angle(head->GetForward(), cameraPosition - head->GetPosition()) < kEyeFollowAngle &&
        !(player != nullptr && player->GetInBox());
    const float fraction = Fraction(dt);
    const Quaternion restRotations[] = {leftRest, rightRest};
    Transform* eyes[] = {leftEye, rightEye};
    for (int i = 0; i < 2; ++i) {
        Transform* eye = eyes[i];
        if (eye == nullptr)
            continue;
        if (follow) {
            const Quaternion look =
                Quaternion::LookRotation(cameraPosition - eye->GetPosition(), Vector3::Up());
            eye->SetRotation(Quaternion::Lerp(eye->GetRotation(), look, fraction));
        } else {
            eye->SetLocalRotation(Quaternion::Lerp(eye->GetLocalRotation(), restRotations[i], fraction));
        }
    }
}

void GrannyShared::TurnTowards(Transform& self, const GameObject* target, float dt) {
    if (target == nullptr)
        return;
    const Vector3 position = self.GetPosition();
    const Vector3 targetPosition = target->GetTransform().GetPosition();
    const Quaternion facing =
        Quaternion::LookRotation(Vector3(targetPosition.x, position.y, targetPosition.z) - position);
    self.SetRotation(Quaternion::Lerp(self.GetRotation(), facing, Fraction(dt)));
}

bool GrannyShared::Sees(const Transform& self, const Animator* animator, const GameObject& catObject,
                        bool inBox, float viewAngle) {
    const Vector3 position = self.GetPosition();
    const Vector3 catPosition = catObject.GetTransform().GetPosition();

    Vector3 toCat = catPosition - position;
    toCat.y = 0.0f;
    if (!(Vector3::Angle(self.GetForward(), toCat) < viewAngle))
        return false;

    Transform* head = HeadOf(animator);
    const Vector3 eyes = head != nullptr ? head->GetPosition() : position;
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

bool GrannyShared::IsInState(Animator* animator, const char* stateName) {
    return animator != nullptr && animator->GetCurrentAnimatorStateInfo(0).IsName(stateName);
}

void GrannyShared::Trigger(Animator* animator, const char* trigger) {
    if (animator != nullptr)
        animator->SetTrigger(trigger);
}

void GrannyShared::FaceAwayFromSeat(Transform& self, const Transform& stop, float dt) {
    Vector3 facing = -stop.GetForward();
    facing.y = 0.0f;
    self.SetForward(Vector3::MoveTowards(self.GetForward(), facing.Normalized(), kSeatTurnRate * dt));
}

bool GrannyShared::BackOntoSeat(Animator* animator, const Transform& self, const Transform& stop) {
    Transform* foot = animator != nullptr ? animator->GetBoneTransform(HumanBone::RightFoot) : nullptr;
    if (foot == nullptr)
        return false;
    const Vector3 stopPosition = stop.GetPosition();
    animator->MatchTarget(Vector3(stopPosition.x, foot->GetPosition().y, stopPosition.z), stop.GetRotation(),
                          HumanBone::RightFoot, kFootWeights, 0.0f, 0.2f, 0.5f);
    return animator->IsMatchingTarget() &&
           animator->GetCurrentAnimatorStateInfo(0).normalizedTime > kSitDownTime &&
           Vector3::Distance(self.GetPosition(), stopPosition) < kSeatDistance;
}

void GrannyShared::StayOnSeat(Animator* animator, const Transform& stop) {
    Transform* foot = animator != nullptr ? animator->GetBoneTransform(HumanBone::RightFoot) : nullptr;
    if (foot == nullptr)
        return;
    animator->MatchTarget(stop.GetPosition(), stop.GetRotation(), HumanBone::RightFoot, kFootWeights, 0.0f,
                          0.5f, 0.6f);
}

const Transform* GrannyShared::StopAt(const std::vector<Ref<Transform>>& walkPoints, int actionNumber) {
    if (actionNumber < 0 || actionNumber >= static_cast<int>(walkPoints.size()))
        return nullptr;
    return walkPoints[static_cast<std::size_t>(actionNumber)].Get();
}
