#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class AudioSource;
class NavMeshAgent;
class ParticleSystem;
class Transform;
} // namespace engine

/// The story's rival black cat: it patrols its waypoints, idles at each with a random idle
/// animation, hisses at the player cat when it comes near, and freezes at a noise close by until
/// Granny is calm again. After every frame its eyes follow the player's view while the player cat
/// is in front of its head.
class CatOpponent : public engine::Behaviour {
public:
    enum class CatState : std::int32_t {
        Walking = 0,
        Idling = 1,
        Hissing = 2,
        Suspending = 3,
    };

    /// A noise nearer than this (m) freezes the rival.
    static constexpr float kSuspendDistance = 10.0f;

    /// The rival of the current scene (the last one created).
    static inline engine::Ref<CatOpponent> Instance;

    /// Visited in order, then from the start again.
    std::vector<engine::Ref<engine::Transform>> waypoints;
    /// Eye bones; their up axis is the line of sight.
    engine::Ref<engine::Transform> leftEye;
    engine::Ref<engine::Transform> rightEye;
    /// The eyes follow the player's view while the player cat is within 40 degrees of its up axis.
    engine::Ref<engine::Transform> head;
    /// Seconds an idle lasts at least.
    float idleTime = 2.0f;
    /// The player cat this near (m) or nearer is hissed at.
    float hissDistance = 3.0f;
    /// Seconds a hiss lasts at least.
    float hissCooldown = 2.0f;
    /// Animator triggers of the idle animations; at least one.
    std::vector<std::string> idleAnimations;
    /// Shown while the rival is frozen.
    engine::Ref<engine::ParticleSystem> suspenseParticle;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    /// A noise at `suspendPos`: nearer than kSuspendDistance the rival freezes, whatever it was
    /// doing (a freeze already on is started again).
    void Suspend(engine::Vector3 suspendPos);
    /// Ends a freeze and sends the rival on to its next waypoint.
    void SuspendStop();

    [[nodiscard]] CatState GetState() const { return currentState; }
    /// The waypoint that the next walk heads for.
    [[nodiscard]] int GetCurrentWaypointIndex() const { return currentWaypointIndex; }

private:
    void MoveToNextWaypoint();
    void StartIdling();
    void StartHissing();
    void ResumeWalkingOrIdling();
    void TurnTowards(engine::Vector3 target, float dt);
    void FollowWithEyes(float dt);
    [[nodiscard]] bool TutorialComplete() const;
    void Trigger(const std::string& trigger);
    void StopSound();

    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Animator> animator;
    int currentWaypointIndex = 0;
    float idleTimer = 0.0f;
    float hissTimer = 0.0f;
    /// Its clip is the hiss.
    engine::Ref<engine::AudioSource> audioSource;
    /// The eyes' rest rotations relative to their parents, taken when the scene starts.
    engine::Quaternion leftEyeRot;
    engine::Quaternion rightEyeRot;
    CatState currentState = CatState::Walking;
};
