#pragma once

#include "engine/core/Subsystem.h"

namespace engine {

/// Evaluates every active, enabled Animator once per frame in the Animation phase, in hierarchy order.
/// Created by the first Animator attached.
class AnimationSystem : public Subsystem {
public:
    void OnPhase(Phase phase, float dt) override;
};

} // namespace engine
