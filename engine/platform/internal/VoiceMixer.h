#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Mixes playing voices into interleaved float frames at one sample rate: each voice's samples at
/// its pitch (linearly interpolated; a pitch of 0 or below holds it), times its volume, the
/// listener's volume and, for positional voices, a distance roll-off from the listener. Gain
/// changes glide over one mixed block so that they do not click. Not thread-safe: the SDL device
/// locks its audio thread out while the frame thread calls in.
class VoiceMixer {
public:
    using Samples = std::shared_ptr<const std::vector<float>>;

    explicit VoiceMixer(int sampleRate, int channels = 2);

    int GetSampleRate() const { return sampleRate; }
    int GetChannels() const { return channels; }

    /// Starts (or restarts) `voice` with its clip's `samples` (mono, at this mixer's rate).
    void Play(const AudioVoice& voice, Samples samples, float listenerVolume);
    void Stop(std::uint64_t voiceId);
    /// Lets a voice the engine has just ended play out the rest of its clip: the engine's clock runs
    /// a frame and a buffer ahead of what has been heard, so cutting it would clip its tail.
    void Finish(std::uint64_t voiceId);
    /// The frame's view of every playing voice: volume, pitch, loop and position follow it. Voices
    /// the engine no longer lists have ended there and stop here too.
    void Update(const std::vector<AudioVoice>& voices, float listenerVolume, Vector3 listenerPosition);
    /// Writes `frames` frames (frames * channels floats) of the mix, clamped to [-1, 1]; advances
    /// the voices and drops those whose clip ended.
    void Mix(float* out, int frames);

    int GetVoiceCount() const { return static_cast<int>(voices.size()); }
    bool IsPlaying(std::uint64_t voiceId) const;

    /// The gain a voice gets from its volume, the listener's volume and its distance.
    static float Gain(const AudioVoice& voice, float listenerVolume, Vector3 listenerPosition);

private:
    struct Voice {
        AudioVoice settings; // clip dropped: samples hold the sound
        Samples samples;
        double position = 0.0; // in samples
        float gain = 0.0f;     // reached at the end of the last block
        float targetGain = 0.0f;
        bool finishing = false; // ended by the engine, left to play out
    };

    Voice* Find(std::uint64_t voiceId);

    int sampleRate;
    int channels;
    std::vector<Voice> voices;
    float listenerVolume = 1.0f;
    Vector3 listenerPosition;
};

} // namespace engine
