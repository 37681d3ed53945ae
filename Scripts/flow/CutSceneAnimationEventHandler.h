#pragma once

#include "engine/core/Behaviour.h"

/// Sits on each punishment animation and passes the end of the animation on to the scene's
/// CutSceneManager.
class CutSceneAnimationEventHandler : public engine::Behaviour {
public:
    void CutSceneEnded();
};
