/*
 * Holds the stateless per-frame helpers for a grandmother's face, eyes, turning and sight. The
 * caller passes in the components and calls the moving helpers once a frame with dt; each call
 * covers only part of the way, so the results build up over frames. Sees changes nothing and
 * answers for the moment of the call.
 */
#include "Scripts/granny/GrannyLooks.h"

#include <algorithm>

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
// Weight units per second: a full change from 0 to 100 takes one second, and a frame of 0.02 s
// moves a weight by 2.
constexpr float kBlendShapeRate = 100.0f;
constexpr float kEyeFollowAngle = 40.0f;
constexpr float kSightRange = 10.0f;
constexpr float kSightTargetHeight = 1.0f;

// Covers a share of the remaining turn, so movements start fast and ease out; the cap at 1
// prevents overshooting in long frames.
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

// Each weight has its own target, so the old mood fades while the new one grows: from angry to
// kind, the brows and face shape 1 sink to 0 as face shape 0 rises to 100.
void GrannyLooks::MoveFace(SkinnedMeshRenderer* face, SkinnedMeshRenderer* brows, GrannyMood mood, float dt) {
    const float step = kBlendShapeRate * dt;
    MoveBlendShape(brows, 0, mood == GrannyMood::Angry ? 100.0f : 0.0f, step);
    MoveBlendShape(face, 0, mood == GrannyMood::Kind ? 100.0f : 0.0f, step);
    MoveBlendShape(face, 1, mood == GrannyMood::Angry ? 100.0f : 0.0f, step);
}

void GrannyLooks::FollowWithEyes(const Animator* animator, Transform* leftEye, Transform* rightEye,
                                 Quaternion leftRest, Quaternion rightRest, float dt) {
    Transform* head = HeadOf(animator);
    Camera* camera = Camera::GetMain();
    if (head == nullptr || camera == nullptr)
        return;
    const Vector3 cameraPosition = camera->GetTransform().GetPosition();
    const CatPlayer* player = CatPlayer::Instance.Get();
    // Angle and gaze both refer to the camera here; the player cat matters only through its box,
    // and a missing one does not stop the eyes from following.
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
            // Rest rotations are local, so the eyes return to their place in the head whatever way
            // she faces.
            eye->SetLocalRotation(Quaternion::Lerp(eye->GetLocalRotation(), restRotations[i], fraction));
        }
    }
}

void GrannyLooks::TurnTowards(Transform& self, const GameObject* target, float dt) {
    if (target == nullptr)
        return;
    const Vector3 position = self.GetPosition();
    // The target is taken at her own height, which keeps her upright when the cat sits above or
    // below her.
    const Vector3 targetPosition = target->GetTransform().GetPosition();
    const Quaternion facing =
        Quaternion::LookRotation(Vector3(targetPosition.x, position.y, targetPosition.z) - position);
    self.SetRotation(Quaternion::Lerp(self.GetRotation(), facing, Fraction(dt)));
}

bool GrannyLooks::Sees(const Transform& self, const Animator* animator, const GameObject& catObject,
                       bool inBox, float viewAngle) {
    const Vector3 position = self.GetPosition();
    const Vector3 catPosition = catObject.GetTransform().GetPosition();

    // Height is dropped so that a cat on a shelf or on the floor is judged by its direction alone.
    Vector3 toCat = catPosition - position;
    toCat.y = 0.0f;
    if (!(Vector3::Angle(self.GetForward(), toCat) < viewAngle))
        return false;

    // Without a head bone the ray starts at her own position.
    Transform* head = HeadOf(animator);
    const Vector3 eyes = head != nullptr ? head->GetPosition() : position;
    const Vector3 direction = (catPosition + Vector3::Up() * kSightTargetHeight - eyes).Normalized();
    RaycastHit hit;
    // Hitting nothing within range counts as not seen, so a cat beyond 10 m is missed even in the
    // open.
    if (!Physics::Raycast(eyes, direction, hit, kSightRange))
        return false;
    // Compares the objects themselves: furniture in between hides the cat, and so would a collider
    // on one of the cat's child objects.
    if (hit.GetGameObject() != &catObject)
        return false;
    return !inBox;
}
