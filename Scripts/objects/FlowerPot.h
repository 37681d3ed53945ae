#pragma once

#include "Scripts/player/ActionObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class ParticleSystem;
} // namespace engine

/// The flower pot the cat pushes off its stand: it breaks when it lands hard, and the noise brings
/// Granny. Its own object carries the body (kinematic until pushed) and the breaking sound's source.
class FlowerPot : public ActionObject {
public:
    // Scene data.
    /// The impulse the push gives the pot's body.
    engine::Vector3 forceDirection;
    /// The breaking effect.
    engine::Ref<engine::ParticleSystem> effect;
    /// The intact pot's model, hidden when it breaks.
    engine::Ref<engine::GameObject> pot;

    void ActWithObject() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    bool IsBroke() const { return broke; }
    /// The highest speed (m/s) since the last contact.
    float GetSpeed() const { return speed; }

private:
    bool broke = false;
    float speed = 0.0f;
};
