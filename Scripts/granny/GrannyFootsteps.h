#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "engine/math/Vector3.h"

namespace engine {
class AudioClip;
} // namespace engine

/// Sounds a footstep where its object stands when a walking animation's "PlayFootstepSound"
/// event reaches it.
class GrannyFootsteps : public engine::Behaviour {
public:
    /// At least one.
    std::vector<std::shared_ptr<engine::AudioClip>> footstepSounds;

    void Awake() override;
    void PlayFootstepSound();

    /// One of `clips`, chosen uniformly with `random`, as a one-shot sound at `position`.
    static void PlayOneOf(const std::vector<std::shared_ptr<engine::AudioClip>>& clips,
                          engine::Vector3 position, engine::Random& random);
    /// A footstep generator for a component: seeded from the game's seed, never the gameplay one.
    static engine::Random MakeStepRandom();

private:
    // Footsteps are cosmetic: they keep to their own generator, so the gameplay one is not drawn from.
    engine::Random stepRandom;
};
