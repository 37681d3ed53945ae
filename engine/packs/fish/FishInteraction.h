#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

/// Makes its fish dart about while the main camera comes close to it; calm again once it is away.
class FishInteraction : public Behaviour {
public:
    // Scene data.
    /// Metres from the main camera within which the fish hurries.
    float reactDistance = 0.8f;
    /// The swimmer's speed factor while hurrying.
    float hurry = 3.0f;

    void Update() override;
};

} // namespace engine
