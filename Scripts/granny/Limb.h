#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"

namespace engine {
class AudioClip;
} // namespace engine

/// A limb of the sandbox grandmother's ragdoll: an impact sound when it strikes something other
/// than her own body, at most one a second.
class Limb : public engine::Behaviour {
public:
    /// At least one.
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    /// When this limb last sounded.
    float coolDownTime = 0.0f;

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Random soundRandom;
};
