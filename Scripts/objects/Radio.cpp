#include "Scripts/objects/Radio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// A fade takes over from any fade still running on the track: timed changes do not cancel each
// other, so a short low-down started during a chase's longer cross-fade would otherwise end first
// and let the chase fade bring the chase track back up.
void Fade(const Ref<AudioSource>& source, float volume, float seconds) {
    if (AudioSource* s = source.Get()) {
        Tweens::KillTweensOf(*s);
        Tweens::VolumeTo(*s, volume, seconds);
    }
}

void Restart(const Ref<AudioSource>& source) {
    if (AudioSource* s = source.Get())
        s->Play();
}

void Stop(const Ref<AudioSource>& source) {
    if (AudioSource* s = source.Get())
        s->Stop();
}

} // namespace

void Radio::Awake() {
    Instance = this;
}

void Radio::ChasingCat(bool isChasing) {
    Restart(isChasing ? suspense : casual);
    Fade(suspense, isChasing ? 1.0f : 0.0f, kFadeSeconds);
    Fade(casual, isChasing ? 0.0f : 1.0f, kFadeSeconds);
}

void Radio::LowDownRadio() {
    Fade(suspense, 0.0f, kLowDownSeconds);
    Fade(casual, 1.0f, kLowDownSeconds);
}

void Radio::TurnOffRadio() {
    Stop(suspense);
    Stop(casual);
}

CATGAME_REGISTER_TYPE(Radio, engine::Behaviour) {
    type.Field("suspense", &Radio::suspense);
    type.Field("casual", &Radio::casual);
    type.Method("ChasingCat", &Radio::ChasingCat);
    type.Method("LowDownRadio", &Radio::LowDownRadio);
    type.Method("TurnOffRadio", &Radio::TurnOffRadio);
}
