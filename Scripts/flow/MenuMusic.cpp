/*
 * Applies the two sound preferences once, at Start: one to the audio source on this object, the
 * other to the listener. A preference changed later is not picked up here.
 */
#include "Scripts/flow/MenuMusic.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/TypeRegistry.h"
#include "engine/packs/AudioSwitch.h"

using namespace engine;

void MenuMusic::Start() {
    m_audioSource = GetGameObject().GetComponent<AudioSource>();
    if (AudioSource* source = m_audioSource.Get())
        source->SetVolume(static_cast<float>(Prefs::GetInt(AudioSwitch::kMusicKey, 1)));
    AudioListener::SetVolume(static_cast<float>(Prefs::GetInt(AudioSwitch::kSoundKey, 1)));
}

CATGAME_REGISTER_TYPE(MenuMusic, engine::Behaviour) {}
