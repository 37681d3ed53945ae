/*
 * Tracks the playing sources and tells one audio device what starts, stops and sounds. AudioSource
 * calls StartVoice and StopVoice; in the Render phase OnPhase advances the sources, lets finished
 * ones stop themselves and then hands the remaining voices to the device. `playing` and
 * `playingIds` run in parallel, so every change must touch both at the same index.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

struct DeviceFactoryHook {
    Mixer::DeviceFactory make;
};

Mixer::DeviceFactory& Factory() {
    return Engine::CurrentHook<DeviceFactoryHook>("the audio device factory").make;
}

} // namespace

void Mixer::SetDeviceFactory(DeviceFactory factory) {
    Factory() = std::move(factory);
}

Mixer::Mixer() {
    // The factory is consulted only here, so one set later does not affect this mixer. An unset
    // factory and one that returns null both lead to the recorder.
    if (Factory()) {
        device = Factory()();
    }
    if (device == nullptr) {
        device = std::make_unique<AudioRecorder>();
    }
}

Mixer::~Mixer() = default;

Mixer& Mixer::Get() {
    return Engine::Current().GetSubsystem<Mixer>();
}

AudioRecorder* Mixer::GetRecorder() {
    return dynamic_cast<AudioRecorder*>(device.get());
}

void Mixer::SetListenerVolume(float volume) {
    listenerVolume = std::clamp(std::isfinite(volume) ? volume : 1.0f, 0.0f, 1.0f);
}

AudioListener* Mixer::GetListener() const {
    for (const Ref<AudioListener>& l : listeners) {
        if (l) {
            return l.Get();
        }
    }
    return nullptr;
}

std::vector<AudioSource*> Mixer::GetPlayingSources() const {
    std::vector<AudioSource*> out;
    for (const Ref<AudioSource>& s : playing) {
        if (s) {
            out.push_back(s.Get());
        }
    }
    return out;
}

std::uint64_t Mixer::StartVoice(AudioSource& source) {
    StopVoice(source);
    // A fresh id for each start lets OnPhase tell a restarted voice from the one in its copy. It
    // is set before GetVoice, which reports it to the device.
    source.voiceId = nextVoiceId++;
    playing.emplace_back(&source);
    playingIds.push_back(source.voiceId);
    device->OnPlay(source.GetVoice(), listenerVolume);
    return source.voiceId;
}

// Looks the voice up by id and does nothing if it is no longer listed.
void Mixer::StopVoice(AudioSource& source) {
    for (std::size_t i = 0; i < playing.size(); ++i) {
        if (playingIds[i] == source.voiceId) {
            device->OnStop(playingIds[i]);
            playing.erase(playing.begin() + static_cast<std::ptrdiff_t>(i));
            playingIds.erase(playingIds.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void Mixer::AddListener(AudioListener& listener) {
    // Removing first keeps a listener from being listed twice. New ones go to the end, so
    // GetListener returns the one added earliest that still exists.
    RemoveListener(listener);
    listeners.emplace_back(&listener);
}

void Mixer::RemoveListener(AudioListener& listener) {
    std::erase_if(listeners, [&](const Ref<AudioListener>& l) { return !l || l.Get() == &listener; });
}

void Mixer::OnPhase(Phase phase, float dt) {
    if (phase != Phase::Render) {
        return;
    }
    // Sources that end stop themselves (and a sound at a point removes its object), which changes
    // `playing`: walk a copy.
    const std::vector<Ref<AudioSource>> current = playing;
    const std::vector<std::uint64_t> ids = playingIds;
    for (std::size_t i = 0; i < current.size(); ++i) {
        AudioSource* source = current[i].Get();
        if (source == nullptr) {
            // Freed without a Stop (its object went while the engine tore down): the voice ends.
            const auto at = std::find(playingIds.begin(), playingIds.end(), ids[i]);
            // Looked up by id because earlier stops in this walk may have shifted the live lists
            // or already removed the entry.
            if (at != playingIds.end()) {
                device->OnStop(ids[i]);
                // Uses the position of `at`, so it must run before the erase that invalidates that
                // iterator.
                playing.erase(playing.begin() + (at - playingIds.begin()));
                playingIds.erase(at);
            }
            continue;
        }
        // Stopped or restarted since the copy was made; a restarted voice is first advanced in the
        // next frame.
        if (source->voiceId != ids[i] || !source->IsPlaying()) {
            continue;
        }
        if (!source->Advance(dt)) {
            source->Stop();
        }
    }
    // Gathered after the walk, so voices that ended in this frame are left out.
    std::vector<AudioVoice> voices;
    voices.reserve(playing.size());
    for (const Ref<AudioSource>& s : playing) {
        if (s) {
            voices.push_back(s->GetVoice());
        }
    }
    const AudioListener* listener = GetListener();
    device->OnFrame(voices, listenerVolume,
                    listener ? listener->GetTransform().GetPosition() : Vector3::Zero());
}

} // namespace engine
