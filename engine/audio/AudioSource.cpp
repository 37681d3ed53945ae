/*
 * Holds the playback state of one sound and reports its starts and stops to the Mixer. Play resets
 * the time and opens a voice; from then on the Mixer calls Advance and calls Stop once that
 * returns false. Every way of ending, be it disabling, destroying or a new clip, goes through
 * Stop, which does nothing when the source is not playing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

CATGAME_REGISTER_TYPE(AudioSource, Behaviour) {
    type.Field("clip", &AudioSource::clip);
    type.Field("volume", &AudioSource::volume);
    type.Field("pitch", &AudioSource::pitch);
    type.Field("loop", &AudioSource::loop);
    type.Field("playOnAwake", &AudioSource::playOnAwake);
    type.Field("spatialBlend", &AudioSource::spatialBlend);
    type.Field("minDistance", &AudioSource::minDistance);
    type.Field("maxDistance", &AudioSource::maxDistance);
    type.Method("Play", &AudioSource::Play);
    type.Method("Stop", &AudioSource::Stop);
}

void AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vector3 position, float volume) {
    if (clip == nullptr) {
        return;
    }
    GameObject* object = GameObject::Create("One shot audio");
    object->GetTransform().SetPosition(position);
    auto* source = object->AddComponent<AudioSource>();
    // The clip is assigned only after playOnAwake is off, so OnEnable cannot start the sound
    // before the explicit Play below.
    source->playOnAwake = false;
    source->spatialBlend = 1.0f;
    source->clip = std::move(clip);
    source->SetVolume(volume);
    source->removeWhenDone = true;
    source->Play();
}

void AudioSource::Play() {
    if (clip == nullptr) {
        Log::Warning("AudioSource on \"" + GetGameObject().GetName() + "\" has no clip to play");
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on \"" + GetGameObject().GetName() +
                     "\" cannot play while disabled or inactive");
        return;
    }
    time = 0.0f;
    playing = true;
    // StartVoice closes a voice that is still running. Calling Stop here instead would destroy the
    // object of a one-shot sound. The time is reset first because StartVoice passes the voice to
    // the device.
    voiceId = Mixer::Get().StartVoice(*this);
}

void AudioSource::Stop() {
    if (!playing) {
        return;
    }
    Mixer::Get().StopVoice(*this);
    playing = false;
    time = 0.0f;
    if (removeWhenDone) {
        // Comes last, with `playing` already false, so a further Stop while the object goes away
        // returns at the top.
        Object::Destroy(&GetGameObject());
    }
}

void AudioSource::SetTime(float seconds) {
    const float length = clip ? clip->GetLength() : 0.0f;
    // Non-finite input is replaced first, since std::clamp would let a NaN through. Without a clip
    // the only possible time is 0.
    time = std::clamp(std::isfinite(seconds) ? seconds : 0.0f, 0.0f, length);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> value) {
    if (value == clip) {
        return;
    }
    Stop();
    clip = std::move(value);
}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(std::isfinite(value) ? value : 0.0f, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float value) {
    pitch = std::clamp(std::isfinite(value) ? value : 1.0f, -3.0f, 3.0f);
}

void AudioSource::SetSpatialBlend(float value) {
    spatialBlend = std::clamp(std::isfinite(value) ? value : 0.0f, 0.0f, 1.0f);
}

AudioVoice AudioSource::GetVoice() const {
    AudioVoice v;
    v.id = voiceId;
    v.objectName = GetGameObject().GetName();
    v.clip = clip;
    v.time = time;
    v.volume = volume;
    v.pitch = pitch;
    v.loop = loop;
    v.spatialBlend = spatialBlend;
    v.minDistance = minDistance;
    v.maxDistance = maxDistance;
    v.position = GetTransform().GetPosition();
    return v;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip != nullptr) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    // Destroying the object stops the voice without freeing it a second time.
    removeWhenDone = false;
    Stop();
}

bool AudioSource::Advance(float dt) {
    if (clip == nullptr) {
        return false; // the clip field was cleared while playing
    }
    time += dt * std::max(0.0f, pitch);
    const float length = clip->GetLength();
    if (time < length) {
        return true;
    }
    if (loop && length > 0.0f) {
        // Keeps the overshoot so that loops stay in time: with a length of 1, a time of 1.05
        // continues at 0.05. A step longer than the clip wraps as well.
        time = std::fmod(time, length);
        return true;
    }
    return false;
}

} // namespace engine
