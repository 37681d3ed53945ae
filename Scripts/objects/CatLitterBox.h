#pragma once

#include "Scripts/player/ActionObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class Rigidbody;
} // namespace engine

/// The litter box: every paw or tap kicks it and scatters litter, noisily.
class CatLitterBox : public ActionObject {
public:
    // Scene data.
    /// The impulse the action gives the box's body.
    engine::Vector3 pushForce;
    /// The litter effect.
    engine::Ref<engine::ParticleSystem> _particles;

    void Start() override;
    void ActWithObject() override;

private:
    engine::Ref<engine::AudioSource> _audioSource;
    engine::Ref<engine::Rigidbody> _rigidbody;
};
