#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {

class AudioClip;

/// Plays a clip from its object's position. `Play` starts from the beginning, also when already
/// playing; a source stops at the end of its clip unless it loops, and when it is disabled or its
/// object deactivated. With playOnAwake it plays each time it becomes enabled.
class AudioSource : public Behaviour {
public:
    /// Plays `clip` once at `position` at `volume` from a temporary object named "One shot audio",
    /// removed when the clip ends. Nothing happens without a clip.
    static void PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vector3 position, float volume = 1.0f);

    void Play();
    /// Stopping a source that is not playing does nothing.
    void Stop();
    bool IsPlaying() const { return playing; }
    /// Seconds into the clip (0 when stopped).
    float GetTime() const { return time; }
    void SetTime(float seconds);

    const std::shared_ptr<AudioClip>& GetClip() const { return clip; }
    /// A new clip stops the one playing.
    void SetClip(std::shared_ptr<AudioClip> value);
    float GetVolume() const { return volume; }
    void SetVolume(float value); ///< clamped to [0, 1]; a silent source keeps playing
    float GetPitch() const { return pitch; }
    void SetPitch(float value); ///< clamped to [-3, 3]; a pitch of 0 or below holds the clip where it is
    bool IsLoop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    bool GetPlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }
    float GetSpatialBlend() const { return spatialBlend; }
    void SetSpatialBlend(float value);

    /// The voice as the back-end sees it now.
    AudioVoice GetVoice() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Scene data.
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

private:
    friend class Mixer;
    /// Moves the clip on by dt (scaled by pitch). False when a clip that does not loop has ended.
    bool Advance(float dt);

    bool playing = false;
    bool removeWhenDone = false;
    float time = 0.0f;
    std::uint64_t voiceId = 0;
};

} // namespace engine
