#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/math/Vector3.h"

namespace engine {

/// One sound that started.
struct AudioPlayRecord {
    std::uint64_t voiceId = 0;
    std::string clipName;
    std::shared_ptr<AudioClip> clip;
    std::string objectName; ///< the source's object ("One shot audio" for a sound at a point)
    Vector3 position;       ///< world position of the source when it started
    float volume = 1.0f;    ///< the source's own volume
    float pitch = 1.0f;
    bool loop = false;
    float listenerVolume = 1.0f;
    float time = 0.0f; ///< frame clock when it started
};

/// The null audio back-end: plays nothing and keeps a record of every sound that started and
/// stopped, for tests and headless runs.
class AudioRecorder : public AudioDevice {
public:
    void OnPlay(const AudioVoice& voice, float listenerVolume) override;
    void OnStop(std::uint64_t voiceId) override;
    void OnFrame(const std::vector<AudioVoice>& voices, float listenerVolume,
                 Vector3 listenerPosition) override;

    const std::vector<AudioPlayRecord>& GetPlays() const { return plays; }
    /// Sounds of that clip name that started.
    int CountPlays(std::string_view clipName) const;
    /// Voice ids in the order they stopped.
    const std::vector<std::uint64_t>& GetStops() const { return stops; }
    /// Voices playing after the last frame.
    const std::vector<AudioVoice>& GetPlaying() const { return playing; }
    void Clear();

private:
    std::vector<AudioPlayRecord> plays;
    std::vector<std::uint64_t> stops;
    std::vector<AudioVoice> playing;
};

} // namespace engine
