/*
 * Drives the input system through a running Engine and checks what the static Input queries answer
 * after a Step. Events come from a script file named to Configure or from Push, and a Step turns
 * those due in its frame into touches, pointer state and key state. When a record path was given,
 * the engine's end writes the recording, which InputScript loads back for comparison. Configure
 * therefore comes before the first Step, and the engine must be gone before its recording is read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "tests/fixtures/ScratchPath.h"

namespace engine {
namespace {

std::string TempPath(const std::string& name) {
    return ScratchPath(name + "-", ".json").string();
}

void Write(const std::string& path, const std::string& text) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file, so a Configure call on the next line reads the whole text.
    std::ofstream(path, std::ios::binary) << text;
}

/// Everything the game can read of one frame's input.
struct FrameInput {
    std::vector<Touch> touches;
    bool down = false;
    bool up = false;
    Vector2 pointer;
    bool keyR = false;

    // Floats are compared exactly, with no tolerance, because a replay has to give back the
    // recorded values bit for bit. The sizes are compared first, so the loop can index both lists
    // with the same i.
    bool operator==(const FrameInput& o) const {
        if (touches.size() != o.touches.size() || down != o.down || up != o.up || !(pointer == o.pointer) ||
            keyR != o.keyR) {
            return false;
        }
        for (std::size_t i = 0; i < touches.size(); ++i) {
            const Touch& a = touches[i];
            const Touch& b = o.touches[i];
            if (a.fingerId != b.fingerId || !(a.position == b.position) ||
                !(a.deltaPosition == b.deltaPosition) || a.phase != b.phase) {
                return false;
            }
        }
        return true;
    }
};

FrameInput Read() {
    // The values fill FrameInput in the order its fields are declared. Several are bools, so
    // reordering the fields without reordering this list would still compile and mix them up.
    return {Input::GetTouches(), Input::GetPointerDown(), Input::GetPointerUp(), Input::GetPointerPosition(),
            Input::GetKeyDown(KeyCode::R)};
}

// The drag starts at frame 1 and takes 3 frames to its second point, so it arrives at frame 1 + 3
// = 4 and lifts at frame 5. Finger 0 is down from frame 0 to frame 4, so the two fingers overlap.
const char* kScript = R"({"events": [
    {"frame": 0, "type": "touchDown", "finger": 0, "position": [200.25, 100]},
    {"frame": 1, "type": "drag", "finger": 1, "path": [[900, 300], [940, 330.5]], "framesPerPoint": 3},
    {"frame": 2, "type": "touchMove", "finger": 0, "position": [210, 104.75]},
    {"frame": 4, "type": "touchUp", "finger": 0},
    {"frame": 5, "type": "key", "key": "R"},
    {"frame": 7, "type": "tap", "position": [640, 360]}
]})";

TEST(InputSystem, AScriptDrivesTheFramesItNamesFromTheFirstFrame) {
    const std::string path = TempPath("script");
    Write(path, kScript);
    Engine engine;
    std::string error;
    ASSERT_TRUE(Input::GetSystem().Configure(path, "", error)) << error;

    // The first Step is frame 0, not 1, so an event written for frame 0 is already visible after
    // it.
    engine.Step(1.0f / 60);
    EXPECT_EQ(Input::GetSystem().GetFrame(), 0);
    ASSERT_EQ(Input::GetTouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetPointerDown());

    engine.Step(1.0f / 60); // frame 1: the drag's finger comes down
    // The count is asserted rather than expected because the next lines index touch 1.
    ASSERT_EQ(Input::GetTouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    engine.Step(1.0f / 60);
    engine.Step(1.0f / 60);
    engine.Step(1.0f / 60); // frame 4: finger 0 lifts, the drag reaches its end
    // A lifted finger stays in the list for the frame in which it ends and is gone in the next
    // one. That is why finger 1 moves from index 1 here to index 0 at frame 5.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(940, 330.5f));
    engine.Step(1.0f / 60); // frame 5
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::R));
    ASSERT_EQ(Input::GetTouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended) << "the drag lifts the frame after its last point";
    std::filesystem::remove(path);
}

TEST(InputSystem, ARecordingReplaysToTheSameInputEveryFrame) {
    const std::string scriptPath = TempPath("script");
    const std::string recordPath = TempPath("recording");
    Write(scriptPath, kScript);
    // Twelve frames run past the script's last event, the tap at frame 7, so idle frames at the
    // end are compared as well.
    constexpr int kFrames = 12;

    std::vector<FrameInput> played;
    {
        Engine engine;
        std::string error;
        ASSERT_TRUE(Input::GetSystem().Configure(scriptPath, recordPath, error)) << error;
        for (int frame = 0; frame < kFrames; ++frame) {
            // Pushed before the Step of frame 3, so both events belong to that frame. Finger 7 is
            // not lifted in this test and stays beside the scripted fingers, and R is pressed
            // again by the script at frame 5.
            if (frame == 3) {
                // Input that arrives from outside the script (a host, a test) is recorded too.
                Input::GetSystem().Push(InputEvent::FingerDown(7, {12.125f, 700}));
                Input::GetSystem().Push(InputEvent::KeyDown(KeyCode::R));
            }
            engine.Step(1.0f / 60);
            played.push_back(Read());
        }
    } // the engine's end writes the recording

    std::string error;
    auto recording = InputScript::Load(recordPath, error);
    ASSERT_NE(recording, nullptr) << error;
    EXPECT_FALSE(recording->GetEntries().empty());

    // The first engine ended with the block above, so the replay starts again at frame 0 with none
    // of the earlier touches or keys held.
    Engine engine;
    ASSERT_TRUE(Input::GetSystem().Configure(recordPath, "", error)) << error;
    for (int frame = 0; frame < kFrames; ++frame) {
        engine.Step(1.0f / 60);
        EXPECT_TRUE(Read() == played[static_cast<std::size_t>(frame)]) << "frame " << frame;
    }
    std::filesystem::remove(scriptPath);
    std::filesystem::remove(recordPath);
}

TEST(InputSystem, ARecordingKeepsEachFramesStepWhereItChanges) {
    const std::string recordPath = TempPath("recording");
    // A window's frames: mostly 1/60, a hitch clamped to 0.1, a run of slower frames.
    const std::vector<float> steps = {1.0f / 60, 1.0f / 60, 0.1f,   1.0f / 60,
                                      0.021f,    0.021f,    0.021f, 1.0f / 60};
    {
        Engine engine;
        std::string error;
        ASSERT_TRUE(Input::GetSystem().Configure("", recordPath, error)) << error;
        for (float dt : steps) {
            engine.Step(dt);
        }
        // An entry is a first frame and its step, written only where the step differs from the
        // frame before. Frames 4, 5 and 6 share 0.021 and give one entry, so eight steps become
        // five entries.
        const std::vector<InputScript::FrameTime> expected = {
            {0, 1.0f / 60}, {2, 0.1f}, {3, 1.0f / 60}, {4, 0.021f}, {7, 1.0f / 60}};
        EXPECT_EQ(Input::GetSystem().GetRecorder().GetFrameTimes(), expected);
    }
    std::string error;
    auto recording = InputScript::Load(recordPath, error);
    ASSERT_NE(recording, nullptr) << error;
    for (std::size_t frame = 0; frame < steps.size(); ++frame) {
        // A frame without an entry takes the latest one before it: frame 5 reads the entry of
        // frame 4. The comparison is exact, so the steps must survive being written as text and
        // read back.
        EXPECT_EQ(recording->GetFrameTime(static_cast<int>(frame)), steps[frame]) << "frame " << frame;
    }
    std::filesystem::remove(recordPath);
}

TEST(InputSystem, BadFilesAreReportedAndChangeNothing) {
    Engine engine;
    const std::string path = TempPath("bad");
    Write(path, R"({"events": [{"frame": 2, "type": "touchDown", "position": [1, 2]}]})");
    std::string error;
    EXPECT_FALSE(Input::GetSystem().Configure(path, "", error));
    // Column 13 is the opening brace of the event itself, as a missing member has no place of its
    // own to point at.
    EXPECT_EQ(error, path + ":1:13: events[0] (frame 2): 'finger' is missing");
    EXPECT_EQ(Input::GetSystem().GetSource(), nullptr);

    // The message names rec.json.tmp, so the temporary file is already tried in Configure, and a
    // bad folder shows before a frame is played instead of at the engine's end.
    EXPECT_FALSE(Input::GetSystem().Configure("", "/nonexistent/dir/rec.json", error));
    EXPECT_EQ(error,
              "/nonexistent/dir/rec.json: cannot be written (/nonexistent/dir/rec.json.tmp: No such file or "
              "directory)");
    EXPECT_FALSE(Input::GetSystem().GetRecorder().IsRecording());
    std::filesystem::remove(path);
}

// No Engine is alive here, so the queries have no input system to ask and must answer zero or
// false.
TEST(Input, ReadsNothingWithoutAnEngine) {
    EXPECT_EQ(Input::GetTouchCount(), 0);
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

} // namespace
} // namespace engine
