#pragma once

#include <memory>

#include "Scripts/player/ActionObject.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class MeshRenderer;
class ParticleSystem;
} // namespace engine

/// The pillow on the bed: the cat's paw makes it swell, shrink back and burst into feathers.
class Pillow : public ActionObject {
public:
    // Scene data.
    std::shared_ptr<engine::AudioClip> rippingSound;
    /// The feathers.
    engine::Ref<engine::ParticleSystem> rippingParticles;
    /// The intact pillow, switched off when the bounce ends.
    engine::Ref<engine::MeshRenderer> rippingMesh;
    /// Scale factor at the top of the bounce.
    float scaleMultiplier = 1.2f;
    /// Seconds the whole bounce takes.
    float duration = 0.2f;

    void ActWithObject() override;
    void PlayBounceAnimation();
};
