/*
 * Checks how a timeline is read from JSON: the tracks it yields, and for bad input a null result
 * with an error naming the file and the place. Most tests call TimelineAsset::Parse on text in the
 * source and pass KnownClip as the sound loader, so they need neither files nor an engine. The bad
 * inputs form a table, run as one test per row. The last test writes real files and loads them
 * through Assets, to cover the lookup by name and the sharing of sounds.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/timeline/TimelineAsset.h"
#include "tests/fixtures/CaseName.h"

namespace engine {
namespace {

// Plays the part of the sound loader for Parse: one name is known, and any other returns null with
// a reason. Parse puts that reason at the end of its own message, as in: cannot load
// "sounds/nope": no such sound.
std::shared_ptr<AudioClip> KnownClip(const std::string& name, std::string& error) {
    if (name == "sounds/intro") {
        return std::make_shared<AudioClip>("intro", 2.0f);
    }
    error = "no such sound";
    return nullptr;
}

TEST(TimelineAsset, ReadsEveryKindOfTrack) {
    std::string error;
    auto asset = TimelineAsset::Parse(R"({"duration": 6, "tracks": [
        {"name": "Santa", "type": "activation", "postPlayback": "revert", "ranges": [{"start": 0, "end": 2}, {"start": 3, "end": 6}]},
        {"name": "Sleigh", "type": "transform", "space": "local",
         "keys": [{"time": 0, "position": [0, 5, 0]}, {"time": 2, "position": [0, 0, 0], "rotation": [0, 90, 0]}]},
        {"name": "Music", "type": "audio", "cues": [{"time": 0.5, "clip": "sounds/intro", "volume": 0.5}]},
        {"name": "Signals", "type": "signal", "signals": [{"time": 5, "method": "ActivateUI"},
                                                        {"time": 1, "method": "SetCount", "argument": 3}]}]})",
                                      "/game/timelines/SantaDrop.json", KnownClip, error);
    ASSERT_NE(asset, nullptr) << error;
    EXPECT_EQ(asset->GetName(), "SantaDrop");
    EXPECT_FLOAT_EQ(asset->GetDuration(), 6.0f);
    ASSERT_EQ(asset->GetTracks().size(), 4u);

    const auto* santa = asset->FindTrack("Santa");
    ASSERT_NE(santa, nullptr);
    EXPECT_EQ(santa->kind, TimelineAsset::TrackKind::Activation);
    EXPECT_EQ(santa->postPlayback, TimelineAsset::PostPlayback::Revert);
    ASSERT_EQ(santa->ranges.size(), 2u);
    EXPECT_FLOAT_EQ(santa->ranges[1].start, 3.0f);

    const auto* sleigh = asset->FindTrack("Sleigh");
    ASSERT_NE(sleigh, nullptr);
    EXPECT_TRUE(sleigh->local);
    ASSERT_EQ(sleigh->keys.size(), 2u);
    // Position and rotation are optional in each key. The first key gives no rotation, and that
    // stays distinct from a rotation of zero.
    EXPECT_FALSE(sleigh->keys[0].rotation.has_value());
    // Compares the angle between the two rotations, not their components, since rounding may
    // differ and a quaternion and its negative are the same rotation.
    EXPECT_LT(Quaternion::Angle(*sleigh->keys[1].rotation, Quaternion::Euler(0, 90, 0)), 0.01f);

    const auto* music = asset->FindTrack("Music");
    ASSERT_NE(music, nullptr);
    ASSERT_EQ(music->cues.size(), 1u);
    EXPECT_EQ(music->cues[0].clip->GetName(), "intro");
    EXPECT_FLOAT_EQ(music->cues[0].volume, 0.5f);

    const auto* signals = asset->FindTrack("Signals");
    ASSERT_NE(signals, nullptr);
    ASSERT_EQ(signals->signals.size(), 2u);
    // The text has the signal at 5 before the one at 1; reading puts them in time order. Transform
    // keys get no such sorting and are refused when out of order.
    EXPECT_EQ(signals->signals[0].method, "SetCount") << "sorted by time";
    // A whole number is held as an int; std::get throws if the variant holds another type. A
    // signal without an argument holds monostate, as the next line checks.
    EXPECT_EQ(std::get<int>(signals->signals[0].argument), 3);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(signals->signals[1].argument));
    EXPECT_EQ(asset->FindTrack("Nothing"), nullptr);
}

TEST(TimelineAsset, TimesWrittenAsTheDurationAreAtTheEnd) {
    std::string error;
    // 2.3 has no exact binary form: as a float it is slightly below the same number as a double.
    // Comparing a time read as double with a float duration would put 2.3 past the end and refuse
    // it, so both have to be brought to one type first.
    auto asset = TimelineAsset::Parse(R"({"duration": 2.3, "tracks": [
        {"name": "UI", "type": "signal", "signals": [{"time": 2.3, "method": "ActivateUI"}]},
        {"name": "Santa", "type": "activation", "ranges": [{"start": 0.1, "end": 2.3}]}]})",
                                      "timelines/end.json", KnownClip, error);
    ASSERT_NE(asset, nullptr) << error;
    // Exact equality is meant: a signal even slightly past the duration would lie outside the
    // timeline.
    EXPECT_EQ(asset->FindTrack("UI")->signals[0].time, asset->GetDuration());
}

struct BadTimeline {
    // The whole timeline as JSON text, with one mistake in it.
    const char* text;
    // A part of the message that must appear; the rest of the wording is left free.
    const char* expected;
};

class TimelineAssetErrors : public testing::TestWithParam<BadTimeline> {};

TEST_P(TimelineAssetErrors, NameTheFileAndThePlace) {
    std::string error;
    EXPECT_EQ(TimelineAsset::Parse(GetParam().text, "timelines/bad.json", KnownClip, error), nullptr);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the file's path.
    EXPECT_EQ(error.rfind("timelines/bad.json", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// Each row has a single mistake, so the message can be traced to it. The first is broken JSON and
// is placed by line: the stray comma follows a newline, hence ":2:". The others are placed by a
// path such as tracks[0].ranges[0].end, counted from 0, so the second of two tracks named A is
// tracks[1]. 2.3001 is the counterpart of the test above: leniency at the end must not let through
// a time that is really too late. Unknown keys are errors too, so a misspelt one is not silently
// ignored.
INSTANTIATE_TEST_SUITE_P(
    Table, TimelineAssetErrors,
    testing::Values(
        BadTimeline{"{\"duration\": 2,\n\"tracks\": [,]}", "timelines/bad.json:2:"},
        BadTimeline{R"({"tracks": []})", "duration: missing"},
        BadTimeline{R"({"duration": 0, "tracks": []})", "duration: must be above 0"},
        BadTimeline{R"({"duration": 2})", "tracks: missing"},
        BadTimeline{R"({"duration": 2, "tracks": [{"type": "activation", "ranges": []}]})",
                    "tracks[0].name: missing"},
        BadTimeline{R"({"duration": 2, "tracks": [{"name": "A", "type": "camera"}]})",
                    "tracks[0].type: unknown track type"},
        BadTimeline{
            R"({"duration": 2, "tracks": [{"name": "A", "type": "activation", "ranges": [{"start": 1, "end": 1}]}]})",
            "tracks[0].ranges[0]: end must come after start"},
        BadTimeline{
            R"({"duration": 2, "tracks": [{"name": "A", "type": "activation", "ranges": [{"start": 0, "end": 3}]}]})",
            "tracks[0].ranges[0].end: expected a number from 0 to 2"},
        BadTimeline{
            R"({"duration": 2.3, "tracks": [{"name": "A", "type": "signal", "signals": [{"time": 2.3001, "method": "M"}]}]})",
            "tracks[0].signals[0].time: expected a number from 0 to 2.3"},
        BadTimeline{
            R"({"duration": 2, "tracks": [{"name": "A", "type": "activation", "ranges": [], "postPlayback": "keep"}]})",
            "tracks[0].postPlayback: unknown value"},
        BadTimeline{R"({"duration": 2, "tracks": [{"name": "A", "type": "transform", "keys": []}]})",
                    "tracks[0].keys: a transform track needs at least one key"},
        BadTimeline{
            R"({"duration": 2, "tracks": [{"name": "A", "type": "transform", "keys": [{"time": 1}, {"time": 0.5}]}]})",
            "tracks[0].keys[1].time: keys must be in time order"},
        BadTimeline{
            R"({"duration": 2, "tracks": [{"name": "A", "type": "transform", "keys": [{"time": 0, "position": [1, 2]}]}]})",
            "field tracks[0].keys[0].position: expected a 3-vector"},
        BadTimeline{
            R"({"duration": 2, "tracks": [{"name": "A", "type": "transform", "space": "screen", "keys": [{"time": 0}]}]})",
            "tracks[0].space"},
        BadTimeline{
            R"({"duration": 2, "tracks": [{"name": "A", "type": "audio", "cues": [{"time": 0, "clip": "sounds/nope"}]}]})",
            "tracks[0].cues[0].clip: cannot load \"sounds/nope\": no such sound"},
        BadTimeline{
            R"({"duration": 2, "tracks": [{"name": "A", "type": "signal", "signals": [{"time": 1}]}]})",
            "tracks[0].signals[0].method: missing"},
        BadTimeline{
            R"({"duration": 2, "tracks": [{"name": "A", "type": "signal", "signals": [{"time": 1, "method": "M", "argument": [1]}]}]})",
            "tracks[0].signals[0].argument: expected a bool, number or string"},
        BadTimeline{R"({"duration": 2, "tracks": [{"name": "A", "type": "signal", "signals": []},
                                                 {"name": "A", "type": "signal", "signals": []}]})",
                    "tracks[1].name: another track is already named \"A\""},
        BadTimeline{
            R"({"duration": 2, "tracks": [{"name": "A", "type": "signal", "signals": [], "speed": 2}]})",
            "unknown key \"speed\" in tracks[0]"}),
    NamedByExpected());

} // namespace
} // namespace engine

namespace engine {
namespace {

TEST(TimelineAssetFile, LoadsWithItsSoundsFromTheAssetsFolder) {
    // The process id keeps test programs running at the same time out of each other's folders.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("catgame_timeline_asset_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "sounds");
    std::filesystem::create_directories(dir / "timelines");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before anything reads it. The same holds for the two timelines below.
    std::ofstream(dir / "sounds" / "intro.json") << R"({"length": 1, "recipe": {"type": "noise"}})";
    std::ofstream(dir / "timelines" / "Intro.json")
        << R"({"duration": 2, "tracks": [{"name": "Music", "type": "audio", "cues": [{"time": 0, "clip": "sounds/intro"}]}]})";
    // Differs from Intro only in its sound, sounds/outro, for which no file is written.
    std::ofstream(dir / "timelines" / "Broken.json")
        << R"({"duration": 2, "tracks": [{"name": "Music", "type": "audio", "cues": [{"time": 0, "clip": "sounds/outro"}]}]})";
    Settings settings;
    // Asset names are looked up under this folder and written without ".json", so timelines/Intro
    // means timelines/Intro.json there.
    settings.assetsDir = dir.string();
    Engine engine(settings);
    auto intro = Assets::Load<TimelineAsset>("timelines/Intro");
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->GetName(), "Intro");
    // Compares pointers, not contents: the timeline must share the clip that Assets hands out for
    // that name, not load a second copy.
    EXPECT_EQ(intro->FindTrack("Music")->cues[0].clip, Assets::Load<AudioClip>("sounds/intro"));
    std::string error;
    EXPECT_EQ(Assets::Load<TimelineAsset>("timelines/Broken", &error), nullptr);
    EXPECT_NE(error.find("Broken.json:1:"), std::string::npos) << error;
    EXPECT_NE(error.find("tracks[0].cues[0].clip: cannot load \"sounds/outro\""), std::string::npos) << error;
    // The message carries the full chain: the timeline's file, the field in it, and the sound file
    // that could not be loaded.
    EXPECT_NE(error.find("outro.json"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace engine
