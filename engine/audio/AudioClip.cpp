/*
 * Turns a sound's JSON recipe into an AudioClip and renders the clip to samples. LoadClipFile and
 * Parse both fill a DataFile and hand it to FromFile, which checks it through a SoundReader and
 * collects a flat list of segments. The reader's methods return false on failure and callers stop
 * at once, while the message stays in the DataFile until FromFile copies it out. Synthesize later
 * walks the segments, asking Envelope for the gain and Wave for the shape of each sample. Timing
 * limits depend on the clip's length, so that is read before any recipe.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>

#include "engine/core/TypeRegistry.h"
#include "engine/core/Assets.h"
#include "engine/core/Value.h"
#include "engine/core/DataFile.h"

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// FNV-1a: a stable seed for a clip's noise, whatever the platform's std::hash does.
std::uint32_t SeedFromName(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        // The xor comes before the multiplication, and unsigned overflow wraps, which the hash
        // relies on.
        h = (h ^ c) * 16777619u;
    }
    // Zero must not reach NextNoise: its shifts and xors would keep it at zero and the noise would
    // be a constant -1.
    return h == 0 ? 1u : h;
}

// xorshift32: small, fast and the same everywhere.
float NextNoise(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Dividing by 2^31 maps the 32-bit state to 0 to 2, and the subtraction centres it on zero,
    // giving -1 to 1.
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

// One sample of a waveform. `phase` is the position within a cycle, from 0 up to but not including
// 1, which the piecewise shapes depend on. Only Noise touches the generator's state; it ignores
// the phase.
float Wave(AudioClip::Waveform waveform, double phase, std::uint32_t& noise) {
    switch (waveform) {
    case AudioClip::Waveform::Sine:
        return static_cast<float>(std::sin(kTwoPi * phase));
    case AudioClip::Waveform::Square:
        return phase < 0.5 ? 1.0f : -1.0f;
    case AudioClip::Waveform::Triangle:
        // Rises from -1 to 1 over the first half and falls back over the second: phase 0.25 gives
        // 0, 0.5 gives 1, 0.75 gives 0 again.
        return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
    case AudioClip::Waveform::Saw:
        return static_cast<float>(2.0 * phase - 1.0);
    case AudioClip::Waveform::Noise:
        return NextNoise(noise);
    }
    return 0.0f;
}

// Gain at `t` seconds into the segment. With a duration of 0.1, an attack of 0.02 and a release of
// 0.05, t = 0.01 gives 0.5, t = 0.03 gives 1 and t = 0.075 gives 0.5 again. A zero attack or
// release skips its ramp, which also avoids dividing by zero.
float Envelope(const AudioClip::Segment& s, float t) {
    float gain = 1.0f;
    if (s.attack > 0.0f && t < s.attack) {
        gain = t / s.attack;
    }
    const float left = s.duration - t;
    if (s.release > 0.0f && left < s.release) {
        // Where attack and release overlap in a short segment the lower ramp wins, so the gain
        // still falls towards zero at the end.
        gain = std::min(gain, std::max(0.0f, left / s.release));
    }
    return gain;
}

// Reads one sound file, keeping the first error with the place it was found.
class SoundReader {
public:
    explicit SoundReader(DataFile& data_) : data(data_) {}

    // Callers return the result directly as their own failure. An empty place means the root of
    // the file and adds no prefix.
    bool Fail(const Value& at, const std::string& place, const std::string& message) {
        return data.Fail(at, (place.empty() ? "" : place + ": ") + message);
    }

    bool Object(const Value& v, const std::string& place, std::initializer_list<std::string_view> keys) {
        return data.CheckKeys(v, keys, place.empty() ? "a sound" : place);
    }

    // A number in [lo, hi]; absent keys keep `out` unless required.
    bool Number(const Value& obj, const std::string& place, const char* key, float& out, float lo, float hi,
                bool required = false) {
        const Value* v = obj.Find(key);
        if (v == nullptr) {
            // An absent key has no value of its own to point at, so the error is placed at the
            // object that should hold it.
            return required ? Fail(obj, Join(place, key), "missing") : true;
        }
        if (!v->IsNumber()) {
            return Fail(*v, Join(place, key), std::string("expected a number, found ") + v->KindName());
        }
        // The bounds are floats, some of them worked out (the time left in the clip), while the
        // file's number is read in double precision: a value written as the bound itself must pass.
        const double n = v->AsNumber();
        // The tolerance grows with the bound but never drops below 0.00001: a bound of 20000
        // allows 0.2 either way, a bound of 0 allows 0.00001.
        const auto slack = [](float bound) {
            return 1e-5 * std::max(1.0, std::fabs(static_cast<double>(bound)));
        };
        if (!std::isfinite(n) || n < lo - slack(lo) || n > hi + slack(hi)) {
            return Fail(*v, Join(place, key),
                        "expected a number from " + Format(lo) + " to " + Format(hi) + ", found " +
                            v->Dump(-1));
        }
        // Clamping removes what the tolerance let through, so callers can rely on the exact
        // bounds: 20000.1 passes the check and is stored as 20000.
        out = std::clamp(static_cast<float>(n), lo, hi);
        return true;
    }

    bool Text(const Value& obj, const std::string& place, const char* key, std::string& out, bool required) {
        const Value* v = obj.Find(key);
        if (v == nullptr) {
            return required ? Fail(obj, Join(place, key), "missing") : true;
        }
        // Empty strings are refused, so callers can take an `out` that is still empty to mean that
        // the key was absent.
        if (!v->IsString() || v->AsString().empty()) {
            return Fail(*v, Join(place, key),
                        std::string("expected a non-empty string, found ") + v->Dump(-1));
        }
        out = v->AsString();
        return true;
    }

    bool ReadWave(const Value& obj, const std::string& place, AudioClip::Waveform& out) {
        std::string text;
        if (!Text(obj, place, "wave", text, false)) {
            return false;
        }
        // No "wave" key: keep the waveform the caller started with, which is Sine for a fresh
        // segment.
        if (text.empty()) {
            return true;
        }
        static const std::pair<const char*, AudioClip::Waveform> kWaves[] = {
            {"sine", AudioClip::Waveform::Sine},
            {"square", AudioClip::Waveform::Square},
            {"triangle", AudioClip::Waveform::Triangle},
            {"saw", AudioClip::Waveform::Saw},
            {"noise", AudioClip::Waveform::Noise}};
        for (const auto& [n, w] : kWaves) {
            if (text == n) {
                out = w;
                return true;
            }
        }
        // Find cannot return null here, since the text came from that very key.
        return Fail(*obj.Find("wave"), Join(place, "wave"),
                    "unknown wave \"" + text + "\" (sine, square, triangle, saw, noise)");
    }

    // Level and envelope, shared by every recipe kind.
    bool ReadCommon(const Value& obj, const std::string& place, AudioClip::Segment& s) {
        return Number(obj, place, "volume", s.volume, 0.0f, 1.0f) &&
               Number(obj, place, "attack", s.attack, 0.0f, 60.0f) &&
               Number(obj, place, "release", s.release, 0.0f, 60.0f);
    }

    // Reads one recipe and appends its segments to `out`: one for a tone, sweep or noise, one per
    // sounding note for notes. `length` is the clip's length and bounds start and duration. Each
    // type has its own key list, so a key that belongs to another type is not in the list it is
    // checked against.
    bool ReadRecipe(const Value& r, const std::string& place, float length,
                    std::vector<AudioClip::Segment>& out) {
        std::string type;
        if (!r.IsObject()) {
            return Fail(r, place, std::string("expected an object, found ") + r.KindName());
        }
        if (!Text(r, place, "type", type, true)) {
            return false;
        }
        AudioClip::Segment s;
        // Notes leave early because they take no "start" or "duration" of their own; ReadNotes
        // uses `s` as the template for each note.
        if (type == "notes") {
            return ReadNotes(r, place, s, out);
        }
        if (type == "noise") {
            s.waveform = AudioClip::Waveform::Noise;
            if (!Object(r, place, {"type", "volume", "attack", "release", "start", "duration"})) {
                return false;
            }
        } else if (type == "tone") {
            if (!Object(r, place,
                        {"type", "wave", "frequency", "volume", "attack", "release", "start", "duration"}) ||
                !ReadWave(r, place, s.waveform) ||
                !Number(r, place, "frequency", s.frequency, kMinFrequency, kMaxFrequency, true)) {
                return false;
            }
            // Equal frequencies make Synthesize hold the pitch. Left at its default, endFrequency
            // would turn every tone into a glide to 440 Hz.
            s.endFrequency = s.frequency;
        } else if (type == "sweep") {
            if (!Object(r, place,
                        {"type", "wave", "from", "to", "volume", "attack", "release", "start", "duration"}) ||
                !ReadWave(r, place, s.waveform) ||
                !Number(r, place, "from", s.frequency, kMinFrequency, kMaxFrequency, true) ||
                !Number(r, place, "to", s.endFrequency, kMinFrequency, kMaxFrequency, true)) {
                return false;
            }
        } else {
            return Fail(*r.Find("type"), Join(place, "type"),
                        "unknown recipe type \"" + type + "\" (tone, sweep, noise, notes)");
        }
        if (!ReadCommon(r, place, s) || !Number(r, place, "start", s.start, 0.0f, length)) {
            return false;
        }
        // Without a "duration" the segment lasts to the end of the clip, so "start" has to be read
        // first. In a clip of 2 seconds with start 0.5, both the default and the upper limit are
        // 1.5.
        s.duration = length - s.start;
        if (!Number(r, place, "duration", s.duration, 0.0f, length - s.start)) {
            return false;
        }
        out.push_back(s);
        return true;
    }

    // Notes follow one another from the start; each has a name ("C4", "F#3", "Bb2"), a frequency or
    // "rest", and a duration. Notes past the clip's length are cut off by the synthesis.
    bool ReadNotes(const Value& r, const std::string& place, AudioClip::Segment defaults,
                   std::vector<AudioClip::Segment>& out) {
        // Wave, level and envelope are read into `defaults` once, before the loop copies them into
        // each note.
        if (!Object(r, place, {"type", "wave", "volume", "attack", "release", "notes"}) ||
            !ReadWave(r, place, defaults.waveform) || !ReadCommon(r, place, defaults)) {
            return false;
        }
        const Value* notes = r.Find("notes");
        if (notes == nullptr) {
            return Fail(r, Join(place, "notes"), "missing");
        }
        if (!notes->IsArray() || notes->Size() == 0) {
            return Fail(*notes, Join(place, "notes"), "expected a non-empty array of notes");
        }
        // Running start time of the next note, in seconds from the clip's start.
        float at = 0.0f;
        for (std::size_t i = 0; i < notes->Size(); ++i) {
            const Value& n = (*notes)[i];
            const std::string where = Join(place, "notes") + "[" + std::to_string(i) + "]";
            AudioClip::Segment s = defaults;
            // A note's own volume replaces the recipe's rather than scaling it; attack and release
            // are the same for all notes.
            if (!Object(n, where, {"note", "frequency", "duration", "volume"}) ||
                !Number(n, where, "duration", s.duration, 0.0f, 3600.0f, true) ||
                !Number(n, where, "volume", s.volume, 0.0f, 1.0f)) {
                return false;
            }
            bool rest = false;
            if (const Value* name = n.Find("note")) {
                if (!name->IsString()) {
                    return Fail(*name, Join(where, "note"),
                                std::string("expected a string, found ") + name->KindName());
                }
                rest = name->AsString() == "rest";
                if (!rest && !NoteFrequency(name->AsString(), s.frequency)) {
                    return Fail(*name, Join(where, "note"),
                                "not a note like \"C4\", \"F#3\", \"Bb2\" or \"rest\": " + name->Dump(-1));
                }
            } else if (!Number(n, where, "frequency", s.frequency, kMinFrequency, kMaxFrequency, true)) {
                return false;
            }
            s.endFrequency = s.frequency;
            s.start = at;
            // A rest moves the time on but adds no segment: durations of 0.5, 0.25 (rest) and 0.5
            // give two segments, starting at 0 and 0.75.
            at += s.duration;
            if (!rest) {
                out.push_back(s);
            }
        }
        return true;
    }

    static std::string Join(const std::string& place, const std::string& key) {
        return place.empty() ? key : place + "." + key;
    }

private:
    static constexpr float kMinFrequency = 1.0f;
    static constexpr float kMaxFrequency = 20000.0f;

    static std::string Format(float v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
        return text;
    }

    // Scientific pitch: A4 is 440 Hz, octaves -1 to 9.
    static bool NoteFrequency(const std::string& name, float& out) {
        // Semitones above the C of the same octave. The octave number changes at C, not at A, so A
        // is 9 and B is 11.
        static const int kSemitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
        // The length check guarantees that name[1] exists for the accidental test below, and the
        // letter check keeps the table index within 0 to 6.
        if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
            return false;
        }
        int semitone = kSemitones[name[0] - 'A'];
        std::size_t i = 1;
        if (name[i] == '#' || name[i] == 'b') {
            // May leave the range 0 to 11, which the sum below absorbs: Cb4 becomes -1 and lands
            // on the same pitch as B3.
            semitone += name[i] == '#' ? 1 : -1;
            ++i;
        }
        const bool negative = i < name.size() && name[i] == '-';
        if (negative) {
            ++i;
        }
        // Exactly one digit must remain, as the last character. The size comparison comes first,
        // so a name that ends early, such as "C#", is rejected before name[i] is looked at.
        if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') {
            return false;
        }
        const int octave = (negative ? -1 : 1) * (name[i] - '0');
        // MIDI numbering puts C4 at 60 and A4 at 69. Bb2 is (2 + 1) * 12 + 10 = 46, which is 23
        // semitones below A4, or about 116.5 Hz.
        const int midi = (octave + 1) * 12 + semitone;
        out = static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
        return true;
    }

    DataFile& data;
};

// Declared ahead because LoadClipFile needs it; the definition sits in the second unnamed
// namespace below.
std::shared_ptr<AudioClip> FromFile(DataFile& data, std::string& error);

std::shared_ptr<AudioClip> LoadClipFile(const std::string& name, const std::string& assetsDir,
                                        std::string& error) {
    DataFile data;
    // The folder may be given or left out: "boxIn" and "sounds/boxIn" lead to the same file.
    data.Load(assetsDir + "/" + (name.rfind("sounds/", 0) == 0 ? name : "sounds/" + name) + ".json");
    return FromFile(data, error);
}

} // namespace

CATGAME_REGISTER_SETUP() {
    Assets::RegisterLoader<AudioClip>("sounds", &LoadClipFile);
}

AudioClip::AudioClip(std::string name_, float length_, std::vector<Segment> segments_)
    : name(std::move(name_)), length(length_), segments(std::move(segments_)) {}

// Adds each segment into one buffer. Rounded sample positions are worked out in double precision,
// so 0.5 seconds at 44100 Hz gives 22050 samples.
std::vector<float> AudioClip::Synthesize(int sampleRate) const {
    assert(sampleRate > 0);
    const auto count = static_cast<std::size_t>(std::lround(static_cast<double>(length) * sampleRate));
    std::vector<float> samples(count, 0.0f);
    // One generator serves all segments in list order, so reordering noise segments, or renaming
    // the clip, changes the samples.
    std::uint32_t noise = SeedFromName(name);
    for (const Segment& s : segments) {
        const auto first = static_cast<std::size_t>(std::lround(static_cast<double>(s.start) * sampleRate));
        const auto span = static_cast<std::size_t>(std::lround(static_cast<double>(s.duration) * sampleRate));
        // Cuts off whatever runs past the clip's end, which a long list of notes may do.
        const std::size_t end = std::min(count, first + span);
        // The phase is accumulated instead of computed from the time, because the frequency can
        // change from sample to sample in a sweep.
        double phase = 0.0;
        for (std::size_t i = first; i < end; ++i) {
            // Counted from the segment's start, as Envelope expects. It also drives the glide: a
            // sweep from 200 to 800 Hz passes 400 Hz halfway through.
            const float t = static_cast<float>(i - first) / static_cast<float>(sampleRate);
            // Sweeps glide exponentially, so each octave takes the same time.
            const double f = s.endFrequency == s.frequency || s.frequency <= 0.0f || s.endFrequency <= 0.0f
                                 ? s.frequency
                                 : s.frequency * std::pow(static_cast<double>(s.endFrequency) / s.frequency,
                                                          s.duration > 0.0f ? t / s.duration : 0.0f);
            samples[i] += s.volume * Envelope(s, t) * Wave(s.waveform, phase, noise);
            phase += f / sampleRate;
            // Keeps only the fraction of a cycle, the range Wave needs.
            phase -= std::floor(phase);
        }
    }
    // Clamped only once everything is mixed. Values of 0.8, 0.8 and -0.8 sum to 0.8; clamping
    // after each addition would give 0.2.
    for (float& v : samples) {
        v = std::clamp(v, -1.0f, 1.0f);
    }
    return samples;
}

std::shared_ptr<AudioClip> AudioClip::Parse(const std::string& text, const std::string& file,
                                            std::string& error) {
    DataFile data;
    data.Parse(text, file);
    return FromFile(data, error);
}

namespace {

std::shared_ptr<AudioClip> FromFile(DataFile& data, std::string& error) {
    error.clear();
    // Load and parse failures end here, so neither LoadClipFile nor Parse checks for them itself.
    if (data.HasError()) {
        error = data.GetError();
        return nullptr;
    }
    const Value& root = data.GetRoot();
    SoundReader reader(data);
    std::string name;
    float length = 0.0f;
    std::vector<AudioClip::Segment> segments;
    const Value* recipe = root.Find("recipe");
    // The chain stops at the first failed check. If it succeeds, `recipe` is not null and `length`
    // is set, and the code below needs both.
    bool ok = reader.Object(root, "", {"name", "length", "recipe"}) &&
              reader.Text(root, "", "name", name, false) &&
              reader.Number(root, "", "length", length, 0.001f, 3600.0f, true) &&
              (recipe != nullptr || reader.Fail(root, "recipe", "missing"));
    // A recipe, or a list of recipes that sound together (a tune over a bass line).
    if (ok && recipe->IsArray()) {
        for (std::size_t i = 0; ok && i < recipe->Size(); ++i) {
            ok = reader.ReadRecipe((*recipe)[i], "recipe[" + std::to_string(i) + "]", length, segments);
        }
    } else if (ok) {
        ok = reader.ReadRecipe(*recipe, "recipe", length, segments);
    }
    if (!ok) {
        error = data.GetError();
        return nullptr;
    }
    // Falls back to the file name without folder and extension: "sounds/boxIn.json" gives "boxIn".
    // This name also seeds the clip's noise.
    if (name.empty()) {
        name = std::filesystem::path(data.GetPath()).stem().string();
    }
    return std::make_shared<AudioClip>(std::move(name), length, std::move(segments));
}

} // namespace

} // namespace engine
