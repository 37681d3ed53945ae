#pragma once

#include "Scripts/player/ActionObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class AudioSource;
class Rigidbody;
} // namespace engine

/// The standing lamp: pushed over once; its first contact after the push is its only noise.
class LampAction : public ActionObject {
public:
    // Scene data.
    /// The lamp's body, kinematic until pushed.
    engine::Ref<engine::Rigidbody> _rb;
    /// The impulse of the push.
    engine::Vector3 throwDirection;

    void Start() override;
    void ActWithObject() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    bool IsDropped() const { return dropped; }

private:
    engine::Ref<engine::AudioSource> _audioSource;
    bool dropped = false;
};
