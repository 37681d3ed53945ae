#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Rigidbody;
} // namespace engine

/// Pulls the body it sits on towards an anchor until the body enters the "BoxDropTrigger".
class Magnet : public engine::Behaviour {
public:
    // Scene data.
    /// The anchor the body is pulled towards.
    engine::Ref<engine::GameObject> magnet;
    /// Strength of the pull (a continuous force, N).
    float force = 0.0f;
    /// The pull is on; the drop trigger clears it for good.
    bool followMagnet = true;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<engine::Rigidbody> rb;
};
