#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace engine {

class AudioDevice;
class AudioListener;
class AudioRecorder;
class AudioSource;

/// The current engine's sounds: which sources play, how far they are, the listener's global volume,
/// and the back-end that hears them. Voices advance once per frame in Phase::Render, after
/// everything that can start or stop a sound.
class Mixer : public Subsystem {
public:
    using DeviceFactory = std::function<std::unique_ptr<AudioDevice>()>;
    /// The one place a back-end is chosen, for the current engine's mixer (the windowed host
    /// installs the SDL device). Without one, or given nullptr, the mixer uses an AudioRecorder.
    static void SetDeviceFactory(DeviceFactory factory);

    Mixer();
    ~Mixer() override;

    /// The current engine's mixer (created on first use).
    static Mixer& Get();

    AudioDevice& GetDevice() { return *device; }
    /// The device when it is the recording null back-end, else nullptr.
    AudioRecorder* GetRecorder();

    /// Global volume in [0, 1]; kept across scene loads.
    float GetListenerVolume() const { return listenerVolume; }
    void SetListenerVolume(float volume);
    /// The enabled listener that was enabled first, or nullptr.
    AudioListener* GetListener() const;

    /// Sources playing now, in the order they started.
    std::vector<AudioSource*> GetPlayingSources() const;

    void OnPhase(Phase phase, float dt) override;

private:
    friend class AudioSource;
    friend class AudioListener;
    /// Starts (or restarts) the source's voice; returns its new voice id.
    std::uint64_t StartVoice(AudioSource& source);
    void StopVoice(AudioSource& source);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);

    std::unique_ptr<AudioDevice> device;
    std::vector<Ref<AudioSource>> playing;
    std::vector<std::uint64_t> playingIds; // parallel to `playing`, so a destroyed source still stops
    std::vector<Ref<AudioListener>> listeners;
    float listenerVolume = 1.0f;
    std::uint64_t nextVoiceId = 1;
};

} // namespace engine
