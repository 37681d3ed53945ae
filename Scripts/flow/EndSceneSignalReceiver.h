#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

/// Shows an end scene's interface when its timeline signals it.
class EndSceneSignalReceiver : public engine::Behaviour {
public:
    // Scene data: inactive until the signal.
    engine::Ref<engine::GameObject> canvas;

    /// Bound to the timeline's signal.
    void ActivateUI();
};
