/*
 * Runs a timeline the way scene files set it up: the scene is loaded, its director starts playing,
 * the tracks drive the objects bound to them, and the end calls a method of another object. The
 * fixture writes the sound and the timeline; each test then writes a scene around its own director
 * component, builds the Engine from the fixture's settings and loads the scene. The table of bad
 * directors uses the same files and expects the load to be refused with an error that names the
 * file, the object and the cause.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/timeline/Timeline.h"
#include "tests/fixtures/CaseName.h"

namespace engine {
namespace {

// A cut scene as the game's files give it: a scene whose director binds a timeline's tracks, with
// the end of the timeline bound to a method of another object.
class TimelineSceneTest : public testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("catgame_timeline_scene_test_" + std::to_string(::getpid()));
        // Clears anything left by an earlier process that had the same id.
        std::filesystem::remove_all(dir);
        for (const char* sub : {"scenes", "sounds", "timelines"}) {
            std::filesystem::create_directories(dir / sub);
        }
        std::ofstream(dir / "sounds" / "jingle.json")
            << R"({"length": 0.5, "recipe": {"type": "tone", "frequency": 880}})";
        // Both times are multiples of 0.25, which binary holds exactly, so steps of 0.25 s meet
        // them without rounding.
        std::ofstream(dir / "timelines" / "Drop.json") << R"({"duration": 1, "tracks": [
            {"name": "Santa", "type": "activation", "ranges": [{"start": 0.5, "end": 1}]},
            {"name": "Bells", "type": "audio", "cues": [{"time": 0.25, "clip": "sounds/jingle"}]}]})";
        // Takes effect only through the Engine a test builds from these settings.
        settings.assetsDir = dir.string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The argument is the JSON of one component, pasted into the Director's list, and each call
    // replaces the file. Santa starts inactive, so only the timeline can show it. The Speaker does
    // not play on awake, so a recorded play must come from the audio track.
    void WriteScene(const std::string& director) {
        std::ofstream(dir / "scenes" / "Drop.json") << R"({"name": "Drop", "objects": [
            {"name": "World", "children": [{"name": "Santa", "active": false}]},
            {"name": "Speaker", "components": [{"type": "AudioSource", "playOnAwake": false}]},
            {"name": "Director", "components": [)" + director +
                                                           R"(]}]})";
    }

    std::filesystem::path dir;
    Settings settings;
};

TEST_F(TimelineSceneTest, PlaysFromSceneData) {
    WriteScene(R"({"type": "Timeline", "asset": "timelines/Drop",
        "bindings": [{"track": "Santa", "object": "World/Santa"}, {"track": "Bells", "object": "Speaker"}],
        "onEnd": [{"target": "Speaker", "method": "Stop"}]})");
    Engine engine(settings);
    std::string error;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Drop", &error)) << error;
    // World is the first object in the file, so it is root 0, and Santa is found as its child
    // while still inactive.
    Transform* santaTransform =
        SceneManager::GetActiveScene().GetRootObjects()[0]->GetTransform().Find("Santa");
    ASSERT_NE(santaTransform, nullptr);
    GameObject* santa = &santaTransform->GetGameObject();
    ASSERT_NE(santa, nullptr);
    auto* timeline = GameObject::Find("Director")->GetComponent<Timeline>();
    // Nothing calls Play: loading the scene is enough to start the timeline.
    ASSERT_TRUE(timeline->IsPlaying());
    // By 0.5 s the cue at 0.25 has been passed, and it must have sounded once, not again at the
    // second step.
    for (int i = 0; i < 2; ++i) {
        engine.Step(0.25f);
    }
    EXPECT_EQ(Mixer::Get().GetRecorder()->CountPlays("jingle"), 1);
    EXPECT_EQ(Mixer::Get().GetRecorder()->GetPlays()[0].objectName, "Speaker");
    // Brings the total to 0.75 s, well inside Santa's range from 0.5 to 1.
    engine.Step(0.25f);
    EXPECT_TRUE(santa->IsActiveSelf());
    engine.Step(0.25f);
    // The fifth step makes 1.25 s in all, past the duration of 1 s, so the timeline has ended by
    // now.
    engine.Step(0.25f);
    EXPECT_FALSE(timeline->IsPlaying());
    EXPECT_TRUE(santa->IsActiveSelf()) << "a range to the end leaves its object shown";
    EXPECT_FALSE(GameObject::Find("Speaker")->GetComponent<AudioSource>()->IsPlaying()) << "the end call ran";
}

struct BadDirector {
    const char* component;
    const char* expected;
};

// Takes the parameter through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class TimelineSceneErrors : public TimelineSceneTest, public testing::WithParamInterface<BadDirector> {};

TEST_P(TimelineSceneErrors, NameTheFileObjectAndField) {
    WriteScene(GetParam().component);
    Engine engine(settings);
    std::string error;
    // A mistake in one component must fail the whole load, rather than leave a scene with a
    // director that does nothing.
    EXPECT_FALSE(SceneManager::LoadSceneNow("Drop", &error));
    EXPECT_NE(error.find("Drop.json:"), std::string::npos) << error;
    EXPECT_NE(error.find("object \"Director\", component Timeline"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// Each row expects the offending name itself in the message: an asset with no file, an object path
// that leads nowhere, a misspelt key, an unknown method and an unknown target. The rows after the
// first give no asset, and the error must still be about the binding or the end call.
INSTANTIATE_TEST_SUITE_P(
    Table, TimelineSceneErrors,
    testing::Values(
        BadDirector{R"({"type": "Timeline", "asset": "timelines/Missing"})", "Missing.json"},
        BadDirector{R"({"type": "Timeline", "bindings": [{"track": "Santa", "object": "World/Claus"}]})",
                    "World/Claus"},
        BadDirector{R"({"type": "Timeline", "bindings": [{"track": "Santa", "objekt": "World"}]})", "objekt"},
        BadDirector{R"({"type": "Timeline", "onEnd": [{"target": "Speaker", "method": "Explode"}]})",
                    "Explode"},
        BadDirector{R"({"type": "Timeline", "onEnd": [{"target": "Nowhere", "method": "Stop"}]})",
                    "Nowhere"}),
    NamedByExpected());

} // namespace
} // namespace engine
