#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/platform/internal/VoiceMixer.h"

namespace engine {

/// The sound card, through SDL: the engine's voices are mixed on SDL's audio thread. With no sound
/// card it falls back to SDL's dummy driver, and with no audio at all it stays silent; the game
/// goes on either way. Clips are synthesised once, at the device's rate, when first played.
class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int kSampleRate = 48000;

    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    /// A device is open (a real one or the dummy driver).
    bool IsOpen() const { return deviceId != 0; }
    /// SDL's audio driver in use ("alsa", "dummy", "disk"), empty when silent.
    const std::string& GetDriverName() const { return driverName; }

    void OnPlay(const AudioVoice& voice, float listenerVolume) override;
    void OnStop(std::uint64_t voiceId) override;
    void OnFrame(const std::vector<AudioVoice>& voices, float listenerVolume,
                 Vector3 listenerPosition) override;

    /// Voices the audio thread is mixing now.
    int GetVoiceCount() const;

private:
    struct CachedClip {
        std::shared_ptr<AudioClip> clip;
        VoiceMixer::Samples samples;
    };
    struct KnownVoice {
        std::uint64_t id = 0;
        float time = 0.0f;
        float length = 0.0f;
        bool loop = false;
    };

    bool TryOpen();
    VoiceMixer::Samples SamplesFor(const std::shared_ptr<AudioClip>& clip);
    static void FillBuffer(void* self, std::uint8_t* stream, int bytes);

    std::uint32_t deviceId = 0;
    bool audioStarted = false;
    std::string driverName;
    VoiceMixer mixer{kSampleRate, 2};
    std::vector<CachedClip> cache;
    std::vector<KnownVoice> known;
};

} // namespace engine
