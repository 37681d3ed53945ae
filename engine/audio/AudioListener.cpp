/*
 * Puts a listener on the mixer's list while it is enabled, and passes the static volume calls to
 * the mixer, which holds the value.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Mixer.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

CATGAME_REGISTER_TYPE(AudioListener, Behaviour) {}

float AudioListener::GetVolume() {
    return Mixer::Get().GetListenerVolume();
}

void AudioListener::SetVolume(float volume) {
    Mixer::Get().SetListenerVolume(volume);
}

void AudioListener::OnEnable() {
    Mixer::Get().AddListener(*this);
}

void AudioListener::OnDisable() {
    Mixer::Get().RemoveListener(*this);
}

} // namespace engine
