#pragma once

#include <vector>

#include "Scripts/player/Carriable.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class Rigidbody;
class Transform;
} // namespace engine

/// The pet hamster: its body rolls from target to target across the floor, resting at each, while
/// its visual model follows the body and turns along the way. The cat can carry and throw it.
class Hamster : public Carryable {
public:
    /// A push comes only below this speed (metres per second, strictly).
    static constexpr float kPushBelowSpeed = 1.0f;
    /// Metres per second the model catches up with its pivot.
    static constexpr float kFollowSpeed = 10.0f;

    /// The model's world rotation for a direction of travel `velocity` (its vertical part ignored).
    static engine::Quaternion ModelRotation(engine::Vector3 velocity);

    // Scene data.
    engine::Ref<engine::Animator> hamsterAnimator;
    /// The visual model, placed and turned after every frame.
    engine::Ref<engine::Transform> hamster;
    /// The point the model follows.
    engine::Ref<engine::Transform> hamsterPivot;
    /// Visited in order, then from the start again; at least one.
    std::vector<engine::Ref<engine::Transform>> targets;
    float moveSpeed = 5.0f;
    float waitTime = 2.0f;
    float targetReachDistance = 0.5f;

    /// The body's velocity as read after the last frame.
    engine::Vector3 velocity;

    void Carry() override;
    void Throw() override;

    void Start() override;
    void LateUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    int GetCurrentTargetIndex() const { return currentTargetIndex; }
    bool IsOnGround() const { return onGround; }

private:
    engine::Routine MoveToTarget();

    engine::Ref<engine::Rigidbody> rb;
    int currentTargetIndex = 0;
    bool onGround = true;
};
