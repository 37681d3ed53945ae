#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

/// The menu's music: when the menu starts, its volume follows the preference "music_on" and the
/// global volume the preference "sound_on" (each 1 when absent).
class MenuMusic : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> m_audioSource;

    void Start() override;
};
