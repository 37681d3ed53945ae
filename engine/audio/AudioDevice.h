#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class AudioClip;

/// What a device needs of one playing sound.
struct AudioVoice {
    std::uint64_t id = 0;
    std::string objectName; ///< the source's object, for records and diagnostics
    std::shared_ptr<AudioClip> clip;
    float time = 0.0f; ///< seconds into the clip
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    float spatialBlend = 0.0f; ///< 0: heard everywhere alike, 1: fully positional
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    Vector3 position;
};

/// Where the mixer's sounds go: the null back-end (which records what played) or the SDL device.
/// Calls come on the frame thread.
class AudioDevice {
public:
    virtual ~AudioDevice();
    /// A voice starts (at voice.time, normally 0). A voice that is played again starts again.
    virtual void OnPlay(const AudioVoice& voice, float listenerVolume) = 0;
    /// A voice stopped, by a call or at the end of its clip.
    virtual void OnStop(std::uint64_t voiceId) = 0;
    /// Once per frame after the voices advanced: every playing voice as it is now, the listener's
    /// global volume and position.
    virtual void OnFrame(const std::vector<AudioVoice>& voices, float listenerVolume,
                         Vector3 listenerPosition) = 0;
};

} // namespace engine
