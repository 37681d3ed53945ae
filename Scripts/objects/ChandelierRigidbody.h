#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class MeshCollider;
class Rigidbody;
} // namespace engine

class Chandelier;

/// The chandelier's falling part: every contact makes the impact sound and the noise, then the part
/// stops where it lies.
class ChandelierRigidbody : public engine::Behaviour {
public:
    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Ref<engine::AudioSource> _audio;
    engine::Ref<Chandelier> _chandelier;
    engine::Ref<engine::MeshCollider> _meshCollider;
    engine::Ref<engine::Rigidbody> _rigidbody;
};
