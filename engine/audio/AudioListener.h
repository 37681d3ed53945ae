#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

/// The ears of the scene (usually on the main camera): positional sounds are heard from here.
class AudioListener : public Behaviour {
public:
    /// The global volume of every sound, in [0, 1]; process-wide, kept across scene loads.
    static float GetVolume();
    static void SetVolume(float volume);

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
