#pragma once

#include "engine/core/Behaviour.h"

/// Fades the audio source on its object in to full volume over a second when the scene starts,
/// from the volume the scene gives it.
class SoundStarter : public engine::Behaviour {
public:
    static constexpr float kFadeSeconds = 1.0f;

    void Start() override;
};
