#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

namespace engine {

void AnimationSystem::OnPhase(Phase phase, float dt) {
    if (phase != Phase::Animation) {
        return;
    }
    // Animators destroyed or hidden by an earlier one's events are skipped by Evaluate itself.
    for (Animator* animator : FindObjectsOfType<Animator>()) {
        animator->Evaluate(dt);
    }
}

} // namespace engine
