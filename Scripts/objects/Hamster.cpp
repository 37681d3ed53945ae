/*
 * Rolls a physics body round a loop of targets while a separate model trails after it. Start
 * launches an endless routine that pushes the body, rests at a target and moves the index on;
 * LateUpdate then takes the body's velocity for the animator and the model's heading. Carry, Throw
 * and OnCollisionEnter steer the routine through two flags, since a push needs the hamster
 * uncarried and in contact with something since its last carry or throw.
 */
#include "Scripts/objects/Hamster.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

Quaternion Hamster::ModelRotation(Vector3 v) {
    const Vector3 h = Vector3(v.x, 0.0f, v.z).Normalized();
    // At right angles to the travel: the model lies on its side in its own frame.
    const Vector3 f = Vector3(-h.z, 0.0f, h.x).Normalized();
    // Travel along +z gives h = (0, 0, 1) and f = (-1, 0, 0). The fixed turns stand on the right
    // so that they act in the model's own frame; swapping the order would tilt it about world
    // axes.
    return Quaternion::LookRotation(f, Vector3::Up()) * Quaternion::Euler(0.0f, 90.0f, 90.0f) *
           Quaternion::Euler(0.0f, 45.0f, 0.0f);
}

void Hamster::Carry() {
    onGround = false;
    isCarrying = true;
}

// onGround stays false until the next contact, so the routine cannot overwrite the velocity of the
// throw in flight.
void Hamster::Throw() {
    isCarrying = false;
    onGround = false;
}

void Hamster::Start() {
    rb = GetComponent<Rigidbody>();
    StartRoutine(MoveToTarget());
}

Routine Hamster::MoveToTarget() {
    if (targets.empty()) {
        Log::Error("Hamster \"" + GetGameObject().GetName() + "\": no targets to go to");
        co_return;
    }
    for (;;) {
        // An empty reference makes the hamster's own position the target: the distance is zero, so
        // the entry counts as reached and is passed after the usual wait.
        const Transform* point = targets[static_cast<std::size_t>(currentTargetIndex)].Get();
        const Vector3 target = point != nullptr ? point->GetPosition() : GetTransform().GetPosition();
        const Vector3 position = GetTransform().GetPosition();
        const Vector3 toTarget = target - position;
        Rigidbody* body = rb.Get();
        // The push replaces the velocity, so the body coasts between pushes and is aimed afresh
        // only once it has slowed down.
        if (body != nullptr && !isCarrying && onGround && body->GetVelocity().Magnitude() < kPushBelowSpeed)
            body->SetVelocity(toTarget.Normalized() * moveSpeed);
        if (toTarget.Magnitude() <= targetReachDistance) {
            if (body != nullptr)
                body->SetVelocity(Vector3::Zero());
            co_await WaitForSeconds(waitTime);
            // With three targets the index runs 0, 1, 2, 0. The early exit on an empty list keeps
            // the divisor above zero.
            currentTargetIndex = (currentTargetIndex + 1) % static_cast<int>(targets.size());
        }
        co_await WaitForNextFrame();
    }
}

void Hamster::LateUpdate() {
    if (const Rigidbody* body = rb.Get())
        velocity = body->GetVelocity();
    if (Animator* animator = hamsterAnimator.Get())
        animator->SetFloat("Speed", velocity.Magnitude());
    Transform* model = hamster.Get();
    if (model == nullptr)
        return;
    if (const Transform* pivot = hamsterPivot.Get()) {
        model->SetPosition(Vector3::MoveTowards(model->GetPosition(), pivot->GetPosition(),
                                                kFollowSpeed * Time::GetDeltaTime()));
    }
    model->SetRotation(ModelRotation(velocity));
}

void Hamster::OnCollisionEnter(const Collision& /*collision*/) {
    onGround = true;
}

CATGAME_REGISTER_TYPE(Hamster, Carryable) {
    type.Field("hamsterAnimator", &Hamster::hamsterAnimator);
    type.Field("hamster", &Hamster::hamster);
    type.Field("hamsterPivot", &Hamster::hamsterPivot);
    type.Field("targets", &Hamster::targets);
    type.Field("moveSpeed", &Hamster::moveSpeed);
    type.Field("waitTime", &Hamster::waitTime);
    type.Field("targetReachDistance", &Hamster::targetReachDistance);
}
