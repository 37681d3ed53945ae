/*
 * Checks how sound descriptions in JSON become clips and how clips become samples. Most tests
 * parse a text held in the test, then look at the clip's segments or synthesize it at a low sample
 * rate and measure the samples by sign changes and peak level. Two tables cover texts that must be
 * refused with a precise message and texts that sit right on a limit and must load. The last test
 * goes through the asset loader with real files in a temporary folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "tests/fixtures/CaseName.h"

namespace engine {
namespace {

// The checks here do not stop the test, so a failed parse still returns null. Callers assert on
// the result before using it.
std::shared_ptr<AudioClip> ParseOk(const std::string& text) {
    std::string error;
    auto clip = AudioClip::Parse(text, "sounds/test.json", error);
    EXPECT_NE(clip, nullptr) << error;
    EXPECT_EQ(error, "");
    return clip;
}

// Counts neighbours of different sign, with 0 counted as positive: 0.5, 0, -0.5 gives one
// crossing, not two. A wave gives about two per period, so the count stands in for its pitch.
// Fewer than two samples give 0.
int ZeroCrossings(const std::vector<float>& s) {
    int n = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) {
            ++n;
        }
    }
    return n;
}

// Looks at samples from "from" up to but not including "to", cut to the vector's size. An empty
// range gives 0, the same as silence, so a caller should pass a range that lies inside the data.
float Peak(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float peak = 0.0f;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) {
        peak = std::max(peak, std::abs(s[i]));
    }
    return peak;
}

TEST(AudioClip, ToneHasItsLengthPitchAndLevel) {
    auto clip = ParseOk(R"({"name": "beep", "length": 0.5,
        "recipe": {"type": "tone", "wave": "sine", "frequency": 440, "volume": 0.5, "attack": 0, "release": 0}})");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetName(), "beep");
    EXPECT_FLOAT_EQ(clip->GetLength(), 0.5f);
    const auto samples = clip->Synthesize(8000);
    ASSERT_EQ(samples.size(), 4000u);
    // 440 Hz for half a second: 220 periods, two crossings each.
    EXPECT_NEAR(ZeroCrossings(samples), 440, 2);
    // Attack and release are 0 in the recipe, so the envelope does not lower the level and the
    // peak is the volume itself.
    EXPECT_NEAR(Peak(samples), 0.5f, 0.01f);
}

TEST(AudioClip, NameDefaultsToTheFileName) {
    std::string error;
    auto clip =
        AudioClip::Parse(R"({"length": 0.1, "recipe": {"type": "noise"}})", "/x/sounds/boxIn.json", error);
    ASSERT_NE(clip, nullptr) << error;
    // The folders and the extension are both dropped from the path.
    EXPECT_EQ(clip->GetName(), "boxIn");
}

TEST(AudioClip, SweepGlidesBetweenItsFrequencies) {
    auto clip = ParseOk(
        R"({"length": 1, "recipe": {"type": "sweep", "from": 100, "to": 1000, "attack": 0, "release": 0}})");
    ASSERT_NE(clip, nullptr);
    const auto s = clip->Synthesize(16000);
    // Each slice is 1600 samples, 0.1 s at 16000 per second. With a straight-line glide the first
    // averages 145 Hz, about 29 crossings, and the last 955 Hz, about 191, so the factor of 4
    // leaves ample room.
    const std::vector<float> first(s.begin(), s.begin() + 1600), last(s.end() - 1600, s.end());
    EXPECT_LT(ZeroCrossings(first), ZeroCrossings(last) / 4);
}

TEST(AudioClip, NoiseIsTheSameEveryTime) {
    auto clip = ParseOk(R"({"name": "hiss", "length": 0.2, "recipe": {"type": "noise", "volume": 0.8}})");
    ASSERT_NE(clip, nullptr);
    const auto a = clip->Synthesize(22050);
    // Compares every sample exactly, so the noise may not depend on state left by an earlier call.
    // The bounds below show that it is neither silent nor louder than its volume.
    EXPECT_EQ(a, clip->Synthesize(22050));
    EXPECT_GT(Peak(a), 0.3f);
    EXPECT_LE(Peak(a), 0.8f);
}

TEST(AudioClip, NotesFollowOneAnotherAndRestsAreSilent) {
    auto clip =
        ParseOk(R"({"length": 0.6, "recipe": {"type": "notes", "wave": "square", "attack": 0, "release": 0,
        "notes": [{"note": "A4", "duration": 0.2}, {"note": "rest", "duration": 0.2}, {"frequency": 880, "duration": 0.2}]}})");
    ASSERT_NE(clip, nullptr);
    // Three entries give two segments: the rest makes none but still takes its time, so the last
    // note starts at 0.2 + 0.2 = 0.4 s. At 10000 samples per second each entry covers 2000
    // samples, which are the ranges measured below.
    ASSERT_EQ(clip->GetSegments().size(), 2u);
    EXPECT_NEAR(clip->GetSegments()[0].frequency, 440.0f, 0.01f);
    EXPECT_FLOAT_EQ(clip->GetSegments()[1].start, 0.4f);
    const auto s = clip->Synthesize(10000);
    EXPECT_GT(Peak(s, 0, 2000), 0.9f);
    EXPECT_EQ(Peak(s, 2000, 4000), 0.0f);
    EXPECT_GT(Peak(s, 4000, 6000), 0.9f);
}

TEST(AudioClip, NoteNamesGiveScientificPitch) {
    // Covers a natural, a sharp, a flat and a negative octave. In "A-1" the minus belongs to the
    // octave: five octaves below A4, 440 / 32 = 13.75 Hz.
    auto clip = ParseOk(R"({"length": 1, "recipe": {"type": "notes", "notes": [
        {"note": "C4", "duration": 0.1}, {"note": "F#3", "duration": 0.1}, {"note": "Bb2", "duration": 0.1},
        {"note": "A-1", "duration": 0.1}]}})");
    ASSERT_NE(clip, nullptr);
    const auto& s = clip->GetSegments();
    ASSERT_EQ(s.size(), 4u);
    EXPECT_NEAR(s[0].frequency, 261.63f, 0.01f);
    EXPECT_NEAR(s[1].frequency, 185.00f, 0.01f);
    EXPECT_NEAR(s[2].frequency, 116.54f, 0.01f);
    EXPECT_NEAR(s[3].frequency, 13.75f, 0.01f);
}

TEST(AudioClip, LayersSoundTogether) {
    // An array as the recipe makes layers, each with its own start. The second lies inside the
    // time of the first, unlike the entries of a "notes" recipe, which are placed one after
    // another.
    auto clip = ParseOk(R"({"length": 0.3, "recipe": [
        {"type": "tone", "frequency": 220, "volume": 0.3},
        {"type": "tone", "frequency": 330, "volume": 0.3, "start": 0.1, "duration": 0.1}]})");
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->GetSegments().size(), 2u);
    EXPECT_FLOAT_EQ(clip->GetSegments()[1].start, 0.1f);
    EXPECT_FLOAT_EQ(clip->GetSegments()[1].duration, 0.1f);
}

TEST(AudioClip, EnvelopeStartsAndEndsQuietly) {
    auto clip = ParseOk(R"({"length": 0.5, "recipe": {"type": "tone", "wave": "square", "frequency": 100,
        "attack": 0.1, "release": 0.1}})");
    ASSERT_NE(clip, nullptr);
    // A square wave stays at full level between its sign changes, so the peak shows the envelope
    // directly. At 1000 samples per second attack and release are 100 samples each: the first 10
    // reach at most about 0.1, and the last 5 have fallen to about 0.05.
    const auto s = clip->Synthesize(1000);
    EXPECT_LT(Peak(s, 0, 10), 0.11f);
    EXPECT_GT(Peak(s, 200, 300), 0.99f);
    EXPECT_LT(Peak(s, 495, 500), 0.06f);
}

struct BadSound {
    const char* text;
    const char* expected; // a part of the error
};

class AudioClipErrors : public testing::TestWithParam<BadSound> {};

TEST_P(AudioClipErrors, NameTheFileAndThePlace) {
    std::string error;
    EXPECT_EQ(AudioClip::Parse(GetParam().text, "sounds/bad.json", error), nullptr);
    // Searching backwards from position 0 can match only at the very start, so this requires the
    // message to begin with the path.
    EXPECT_EQ(error.rfind("sounds/bad.json", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// A row gives a text and the piece of the message that must name the place. The misspelt
// "frequncy" row also lacks a frequency, so it fixes that the unknown key is reported first. In an
// array recipe the message carries the index, as in recipe[1]. A duration is limited by the time
// left: 0.7 - 0.1 leaves 0.6, so 0.61 is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, AudioClipErrors,
    testing::Values(
        BadSound{"{\"length\": 1,\n \"recipe\": }", "sounds/bad.json:2:"},
        BadSound{"[1, 2]", "expected a sound (an object)"},
        BadSound{R"({"recipe": {"type": "noise"}})", "length: missing"},
        BadSound{R"({"length": -1, "recipe": {"type": "noise"}})", "length: expected a number from"},
        BadSound{R"({"length": "long", "recipe": {"type": "noise"}})",
                 "length: expected a number, found string"},
        BadSound{R"({"length": 1})", "recipe: missing"},
        BadSound{R"({"length": 1, "recipe": {"type": "tone"}})", "recipe.frequency: missing"},
        BadSound{R"({"length": 1, "recipe": {"type": "tone", "frequncy": 3}})",
                 "unknown key \"frequncy\" in recipe"},
        BadSound{R"({"length": 1, "recipe": {"type": "tone", "frequency": 440, "wave": "pulse"}})",
                 "recipe.wave: unknown wave"},
        BadSound{R"({"length": 1, "recipe": {"type": "chord"}})", "recipe.type: unknown recipe type"},
        BadSound{R"({"length": 1, "recipe": {"type": "noise", "volume": 2}})",
                 "recipe.volume: expected a number from 0 to 1"},
        BadSound{R"({"length": 1, "recipe": {"type": "sweep", "from": 100}})", "recipe.to: missing"},
        BadSound{R"({"length": 1, "recipe": {"type": "notes", "notes": []}})",
                 "recipe.notes: expected a non-empty array"},
        BadSound{R"({"length": 1, "recipe": {"type": "notes", "notes": [{"note": "H2", "duration": 1}]}})",
                 "recipe.notes[0].note: not a note"},
        BadSound{R"({"length": 1, "recipe": [{"type": "noise"}, {"type": "tone", "frequency": 0}]})",
                 "recipe[1].frequency"},
        BadSound{R"({"length": 0.7, "recipe": {"type": "noise", "start": 0.1, "duration": 0.61}})",
                 "recipe.duration: expected a number from 0 to 0.6"},
        BadSound{R"({"length": 1, "colour": 3, "recipe": {"type": "noise"}})",
                 "unknown key \"colour\" in a sound"}),
    NamedByExpected());

// Numbers written as their limit itself load: the limits are floats, some worked out from others
// (the time left after a segment's start), while the file's numbers are read as doubles.
class AudioClipLimits : public testing::TestWithParam<const char*> {};

// The float nearest 0.7 is about 0.69999999, a little below the double 0.7, so comparing the two
// directly would refuse a value equal to its own limit. The shared length check means a new row
// must also use 0.7.
TEST_P(AudioClipLimits, LoadWhenWrittenAsTheLimit) {
    const auto clip = ParseOk(GetParam());
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->GetLength(), 0.7f);
}

// The rows reach the limit in different ways: the full length, the time left after a start (0.7 -
// 0.1 and 0.7 - 0.3), and a start at the very end, where the time left is 0 and a duration of 0 is
// still accepted.
INSTANTIATE_TEST_SUITE_P(
    Table, AudioClipLimits,
    testing::Values(
        R"({"length": 0.7, "recipe": {"type": "sweep", "from": 180, "to": 150, "duration": 0.7}})",
        R"({"length": 0.7, "recipe": {"type": "noise", "start": 0.1, "duration": 0.6}})",
        R"({"length": 0.7, "recipe": {"type": "tone", "frequency": 440, "start": 0.7, "duration": 0}})",
        R"({"length": 0.7, "recipe": {"type": "noise", "volume": 1, "start": 0.3, "duration": 0.4}})"));

} // namespace
} // namespace engine

namespace engine {
namespace {

TEST(AudioClipAsset, LoadsFromTheSoundsFolder) {
    // The process id keeps test processes that run at the same time out of each other's folders.
    const auto dir =
        std::filesystem::temp_directory_path() / ("catgame_audio_clip_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "sounds");
    // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
    // closed before anything loads it.
    std::ofstream(dir / "sounds" / "boxIn.json")
        << R"({"length": 0.2, "recipe": {"type": "tone", "frequency": 660}})";
    std::ofstream(dir / "sounds" / "broken.json") << R"({"length": 0.2, "recipe": {"type": "tone"}})";
    Settings settings;
    // Set before the engine is built, since the engine takes its settings in the constructor.
    settings.assetsDir = dir.string();
    Engine engine(settings);
    auto clip = Assets::Load<AudioClip>("sounds/boxIn");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetName(), "boxIn");
    // A second load while the first clip is still held gives the same object, not an equal copy.
    EXPECT_EQ(Assets::Load<AudioClip>("sounds/boxIn"), clip);
    std::string error;
    EXPECT_EQ(Assets::Load<AudioClip>("sounds/broken", &error), nullptr);
    // Errors from the parser come through the loader with file and line, while a file that does
    // not exist is reported by its name, extension included.
    EXPECT_NE(error.find("broken.json:1:"), std::string::npos) << error;
    EXPECT_NE(error.find("recipe.frequency: missing"), std::string::npos) << error;
    EXPECT_EQ(Assets::Load<AudioClip>("sounds/none", &error), nullptr);
    EXPECT_NE(error.find("none.json"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace engine
