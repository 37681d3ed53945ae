/*
 * Carries the engine's voice events to a mixer that SDL's audio thread reads from. OnPlay, OnStop
 * and OnFrame change the mixer under AudioLock, and SDL holds the same lock while it runs
 * FillBuffer. FillBuffer uses nothing but the mixer, so `known` and `cache` need no lock. When
 * neither the real driver nor the dummy one opens, deviceId stays 0 and the voice calls update
 * `known` and stop there.
 */
#include "engine/platform/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/platform/QuietStderr.h"
#include "engine/platform/internal/SdlLibrary.h"

namespace engine {

namespace {

/// A voice the engine ends this close to its clip's end has ended by itself: let it be heard out.
constexpr float kPlayOutSeconds = 0.15f;

/// Holds SDL's audio thread off while the frame thread changes the voices.
class AudioLock {
public:
    // Id 0 means no device and makes the guard do nothing, so GetVoiceCount can take it
    // unconditionally.
    explicit AudioLock(std::uint32_t id) : device(id) {
        if (device != 0) {
            SDL_LockAudioDevice(device);
        }
    }
    ~AudioLock() {
        if (device != 0) {
            SDL_UnlockAudioDevice(device);
        }
    }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

private:
    SDL_AudioDeviceID device;
};

} // namespace

SdlAudioDevice::SdlAudioDevice() {
    std::string missing;
    // Comes before any SDL call, because the forwarders abort the program when the library is not
    // loaded.
    if (!sdl::Load(missing)) {
        Log::Warning("Audio: no audio at all (" + missing + "); the game goes on without sound");
        return;
    }
    if (TryOpen()) {
        return;
    }
    // Copied now, since the second attempt can overwrite SDL's error text.
    const std::string reason = SDL_GetError();
    // No sound card here: the dummy driver keeps the audio clock running, silently.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool opened = TryOpen();
    // Hints are process-wide; the override is needed only while the subsystem starts.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (opened) {
        Log::Info("Audio: no sound device (" + reason + "); playing silently");
    } else {
        Log::Warning("Audio: no audio at all (" + std::string(SDL_GetError()) +
                     "); the game goes on without sound");
    }
}

SdlAudioDevice::~SdlAudioDevice() {
    if (deviceId != 0) {
        // Closing the device ends the callbacks, which must happen before the mixer they use is
        // destroyed.
        SDL_CloseAudioDevice(deviceId);
        deviceId = 0;
    }
    if (audioStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlAudioDevice::TryOpen() {
    const QuietStderr quiet;
    // SDL picks its driver when the subsystem starts, so a retry under another hint needs a full
    // restart of it.
    if (audioStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioStarted = false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    audioStarted = true;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(mixer.GetChannels());
    // 1024 frames at 48000 Hz make each callback cover about 21 ms.
    want.samples = 1024;
    want.callback = &SdlAudioDevice::FillBuffer;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the card takes, so the mixer keeps one format.
    deviceId = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (deviceId == 0) {
        // audioStarted stays true here, so the next attempt or the destructor still shuts the
        // subsystem down.
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    driverName = driver != nullptr ? driver : "";
    // SDL opens devices paused; no callback comes before this.
    SDL_PauseAudioDevice(deviceId, 0);
    return true;
}

void SdlAudioDevice::FillBuffer(void* self, std::uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // Two float channels take 8 bytes a frame, so 8192 bytes are 1024 frames.
    const int frames =
        bytes / static_cast<int>(sizeof(float) * static_cast<std::size_t>(device->mixer.GetChannels()));
    device->mixer.Mix(reinterpret_cast<float*>(stream), frames);
}

VoiceMixer::Samples SdlAudioDevice::SamplesFor(const std::shared_ptr<AudioClip>& clip) {
    if (clip == nullptr) {
        return nullptr;
    }
    // Clips are matched by pointer. The entry shares ownership of its clip, so the address cannot
    // be reused by another clip while it is cached.
    for (const CachedClip& c : cache) {
        if (c.clip == clip) {
            return c.samples;
        }
    }
    auto samples = std::make_shared<const std::vector<float>>(clip->Synthesize(kSampleRate));
    cache.push_back({clip, samples});
    return samples;
}

void SdlAudioDevice::OnPlay(const AudioVoice& voice, float listenerVolume) {
    // An id played again replaces its old entry, which keeps ids unique for the search in OnStop.
    std::erase_if(known, [&](const KnownVoice& k) { return k.id == voice.id; });
    known.push_back({voice.id, voice.time, voice.clip ? voice.clip->GetLength() : 0.0f, voice.loop});
    if (deviceId == 0) {
        return;
    }
    VoiceMixer::Samples samples = SamplesFor(voice.clip); // synthesised outside the lock
    AudioLock lock(deviceId);
    mixer.Play(voice, std::move(samples), listenerVolume);
}

void SdlAudioDevice::OnStop(std::uint64_t voiceId) {
    const auto at =
        std::find_if(known.begin(), known.end(), [&](const KnownVoice& k) { return k.id == voiceId; });
    // The time is the one last given by OnPlay or OnFrame. In a 2 s clip, 1.9 leaves 0.1 s and the
    // voice finishes; 1.5 leaves 0.5 s and it is stopped. Looping and unknown voices are stopped.
    const bool ranOut = at != known.end() && !at->loop && at->length - at->time <= kPlayOutSeconds;
    if (at != known.end()) {
        known.erase(at);
    }
    if (deviceId == 0) {
        return;
    }
    AudioLock lock(deviceId);
    if (ranOut) {
        mixer.Finish(voiceId);
    } else {
        mixer.Stop(voiceId);
    }
}

void SdlAudioDevice::OnFrame(const std::vector<AudioVoice>& voices, float listenerVolume,
                             Vector3 listenerPosition) {
    known.clear();
    for (const AudioVoice& v : voices) {
        known.push_back({v.id, v.time, v.clip ? v.clip->GetLength() : 0.0f, v.loop});
    }
    if (deviceId == 0) {
        return;
    }
    AudioLock lock(deviceId);
    mixer.Update(voices, listenerVolume, listenerPosition);
}

int SdlAudioDevice::GetVoiceCount() const {
    AudioLock lock(deviceId);
    return mixer.GetVoiceCount();
}

} // namespace engine
