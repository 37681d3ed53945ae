#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A sound asset: a length and a small procedural recipe (tones, sweeps, noise bursts, notes) that the
/// mixer synthesises to samples. Loaded from assets/sounds/<name>.json.
class AudioClip {
public:
    enum class Waveform { Sine, Square, Triangle, Saw, Noise };

    /// One sounding piece of the recipe. Frequencies in Hz (a sweep glides from `frequency` to
    /// `endFrequency`), times in seconds from the clip's start; the envelope rises linearly over
    /// `attack` and falls linearly over the last `release` seconds.
    struct Segment {
        float start = 0.0f;
        float duration = 0.0f;
        Waveform waveform = Waveform::Sine;
        float frequency = 440.0f;
        float endFrequency = 440.0f;
        float volume = 1.0f;
        float attack = 0.005f;
        float release = 0.05f;
    };

    AudioClip() = default;
    AudioClip(std::string name, float length, std::vector<Segment> segments = {});

    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    /// Seconds.
    float GetLength() const { return length; }
    const std::vector<Segment>& GetSegments() const { return segments; }

    /// Mono samples in [-1, 1], round(length * sampleRate) of them. Deterministic: the same clip gives
    /// the same samples (noise comes from a generator seeded by the clip's name).
    std::vector<float> Synthesize(int sampleRate) const;

    /// Parses a sound file's text. `file` names it in errors ("sounds/boxIn.json: recipe.frequency:
    /// expected a number"). Returns nullptr with `error` set when the text is not a valid sound.
    static std::shared_ptr<AudioClip> Parse(const std::string& text, const std::string& file,
                                            std::string& error);

private:
    std::string name;
    float length = 0.0f;
    std::vector<Segment> segments;
};

} // namespace engine
