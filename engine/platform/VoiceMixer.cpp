/*
 * Mixes mono sample buffers into one interleaved float stream. Play adds a voice, Update matches
 * the voices to the caller's list once per frame and sets their target gains, and Mix advances
 * positions, ramps gains and drops voices that have run out. They all work on the same voice list
 * without locking here, so calls must not overlap.
 */
#include "engine/platform/internal/VoiceMixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

VoiceMixer::VoiceMixer(int sampleRate_, int channels_) : sampleRate(sampleRate_), channels(channels_) {
    assert(sampleRate > 0 && channels > 0);
}

// The pointer goes into the voice list and is valid only until a voice is added or removed.
VoiceMixer::Voice* VoiceMixer::Find(std::uint64_t voiceId) {
    for (Voice& v : voices) {
        if (v.settings.id == voiceId) {
            return &v;
        }
    }
    return nullptr;
}

bool VoiceMixer::IsPlaying(std::uint64_t voiceId) const {
    return std::any_of(voices.begin(), voices.end(),
                       [&](const Voice& v) { return v.settings.id == voiceId; });
}

float VoiceMixer::Gain(const AudioVoice& voice, float listenerVolume, Vector3 listenerPosition) {
    float gain = std::clamp(voice.volume, 0.0f, 1.0f) * std::clamp(listenerVolume, 0.0f, 1.0f);
    const float blend = std::clamp(voice.spatialBlend, 0.0f, 1.0f);
    if (blend > 0.0f) {
        // Inverse roll-off: full up to minDistance, halving with each doubling, flat beyond maxDistance.
        const float minDistance = std::max(voice.minDistance, 1e-3f);
        // Keeps the clamp's bounds in order when maxDistance is below minDistance.
        const float maxDistance = std::max(voice.maxDistance, minDistance);
        const float distance =
            std::clamp(Vector3::Distance(voice.position, listenerPosition), minDistance, maxDistance);
        const float rolloff = minDistance / distance;
        // With minDistance 2, distance 8 and blend 0.5, rolloff is 0.25 and the factor is 0.5 +
        // 0.5 * 0.25 = 0.625.
        gain *= (1.0f - blend) + blend * rolloff;
    }
    return gain;
}

void VoiceMixer::Play(const AudioVoice& voice, Samples samples, float newListenerVolume) {
    // An id has at most one voice, so playing it again restarts it.
    Stop(voice.id);
    Voice v;
    v.settings = voice;
    v.settings.clip.reset();
    v.samples = std::move(samples);
    // Position counts samples, fractions included: 0.5 s at a rate of 48000 starts at 24000.
    // Negative times start at 0.
    v.position = std::max(0.0, static_cast<double>(voice.time) * sampleRate);
    listenerVolume = newListenerVolume;
    // Starting at the target avoids a fade-in; the listener position is the one from the last
    // Update.
    v.gain = v.targetGain = Gain(v.settings, listenerVolume, listenerPosition);
    // Mix dereferences the samples unchecked, so a voice without any never joins the list.
    if (v.samples == nullptr || v.samples->empty()) {
        return;
    }
    voices.push_back(std::move(v));
}

void VoiceMixer::Stop(std::uint64_t voiceId) {
    std::erase_if(voices, [&](const Voice& v) { return v.settings.id == voiceId; });
}

// Lets a voice play to its end after it leaves Update's list. Looping is switched off, or it would
// never end, and Update no longer changes its settings or gain.
void VoiceMixer::Finish(std::uint64_t voiceId) {
    if (Voice* v = Find(voiceId)) {
        v->finishing = true;
        v->settings.loop = false;
    }
}

void VoiceMixer::Update(const std::vector<AudioVoice>& frameVoices, float newListenerVolume,
                        Vector3 newListenerPosition) {
    listenerVolume = newListenerVolume;
    listenerPosition = newListenerPosition;
    // Leaving a voice out of the list stops it, unless it is finishing.
    std::erase_if(voices, [&](const Voice& v) {
        return !v.finishing && std::none_of(frameVoices.begin(), frameVoices.end(),
                                            [&](const AudioVoice& f) { return f.id == v.settings.id; });
    });
    // Ids without a voice are skipped, since only Play starts one. The time field is not copied,
    // because Mix alone moves the position.
    for (const AudioVoice& f : frameVoices) {
        if (Voice* v = Find(f.id); v != nullptr && !v->finishing) {
            v->settings.volume = f.volume;
            v->settings.pitch = f.pitch;
            v->settings.loop = f.loop;
            v->settings.spatialBlend = f.spatialBlend;
            v->settings.minDistance = f.minDistance;
            v->settings.maxDistance = f.maxDistance;
            v->settings.position = f.position;
            v->targetGain = Gain(v->settings, listenerVolume, listenerPosition);
        }
    }
}

void VoiceMixer::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * channels, 0.0f);
    if (frames <= 0) {
        return;
    }
    const float invFrames = 1.0f / static_cast<float>(frames);
    for (Voice& v : voices) {
        const std::vector<float>& s = *v.samples;
        const double length = static_cast<double>(s.size());
        // Pitch 1 moves one sample per output frame; a negative pitch counts as 0, which holds the
        // position.
        const double step = std::max(0.0f, v.settings.pitch);
        bool ended = false;
        for (int i = 0; i < frames && !ended; ++i) {
            // Ramps across the block to avoid clicks: from 0.2 to 1.0 over 4 frames gives 0.4,
            // 0.6, 0.8, 1.0.
            const float gain = v.gain + (v.targetGain - v.gain) * static_cast<float>(i + 1) * invFrames;
            const auto index = static_cast<std::size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(index));
            const float a = s[index];
            // The last sample blends into the first when looping, otherwise into silence.
            const float b = index + 1 < s.size() ? s[index + 1] : (v.settings.loop ? s[0] : 0.0f);
            const float sample = (a + (b - a) * frac) * gain;
            for (int c = 0; c < channels; ++c) {
                out[i * channels + c] += sample;
            }
            v.position += step;
            if (v.position >= length) {
                if (v.settings.loop) {
                    // Keeps the overshoot so the loop stays in time: 100.5 in a buffer of 100
                    // continues at 0.5.
                    v.position = std::fmod(v.position, length);
                } else {
                    ended = true;
                }
            }
        }
        v.gain = v.targetGain;
        if (ended) {
            // Only marks the voice as ended; erasing it here would invalidate the loop over the
            // voices.
            v.samples.reset();
        }
    }
    std::erase_if(voices, [](const Voice& v) { return v.samples == nullptr; });
    for (int i = 0; i < frames * channels; ++i) {
        // Clamps after all voices are summed, so 0.8 + 0.7 comes out as 1.0.
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

} // namespace engine
