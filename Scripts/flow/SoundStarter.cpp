/*
 * Starts a single volume tween toward 1 at Start; an object without an audio source is left alone.
 */
#include "Scripts/flow/SoundStarter.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"

using namespace engine;

void SoundStarter::Start() {
    if (AudioSource* source = GetGameObject().GetComponent<AudioSource>())
        Tweens::VolumeTo(*source, 1.0f, kFadeSeconds);
}

CATGAME_REGISTER_TYPE(SoundStarter, engine::Behaviour) {}
