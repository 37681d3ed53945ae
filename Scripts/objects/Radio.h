#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

/// The house's music: a calm track and a chase track, cross-faded when a chase starts or ends.
class Radio : public engine::Behaviour {
public:
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kLowDownSeconds = 0.3f;

    /// The radio of the current scene (the last one created).
    static inline engine::Ref<Radio> Instance;

    // Scene data.
    /// The chase track.
    engine::Ref<engine::AudioSource> suspense;
    /// The calm track.
    engine::Ref<engine::AudioSource> casual;

    void Awake() override;

    /// Restarts the chase track (true) or the calm one (false) and cross-fades to it over 1 s; the
    /// other plays on, silent.
    void ChasingCat(bool isChasing);
    /// Back to the calm track's volume over 0.3 s, starting neither track.
    void LowDownRadio();
    /// Stops both tracks.
    void TurnOffRadio();
};
