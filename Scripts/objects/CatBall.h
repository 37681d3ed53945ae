#pragma once

#include "Scripts/player/ActionObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

/// The cat's ball: every action pushes it away from the cat, level with the floor.
class CatBall : public ActionObject {
public:
    // Scene data.
    float force = 0.0f;

    void Start() override;
    void ActWithObject() override;

private:
    engine::Ref<engine::Rigidbody> rb;
};
