#pragma once

#include "Scripts/player/ActionObject.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

/// The stove's knob: lights the flame under the pan, for the rest of the scene.
class GasFlame : public ActionObject {
public:
    // Scene data.
    engine::Ref<engine::ParticleSystem> flame;

    void ActWithObject() override;
};
