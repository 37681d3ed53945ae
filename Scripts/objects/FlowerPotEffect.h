#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class ParticleSystem;
} // namespace engine

/// A carriable pot that breaks when it lands hard after a throw (beside its CarriableItem, body and
/// audio source); it knocks Granny out of her calm when it touches her head.
class FlowerPotEffect : public engine::Behaviour {
public:
    // Scene data.
    /// The breaking effect.
    engine::Ref<engine::ParticleSystem> effect;
    /// The intact pot's model, hidden when it breaks.
    engine::Ref<engine::GameObject> pot;
    /// The pot belongs to the sandbox scene.
    bool sandbox = false;

    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    bool IsBroke() const { return broke; }
    /// The highest speed (m/s) since the last contact.
    float GetSpeed() const { return speed; }

private:
    bool broke = false;
    float speed = 0.0f;
};
