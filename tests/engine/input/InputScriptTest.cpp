/*
 * Checks how an input script travels from JSON text to a list of frame-stamped events and back.
 * Parse expands shorthand events, sorts the result by frame and returns null with a message when
 * the text is refused; Poll then hands the events out as the frame number advances. Serialize
 * writes entries, with optional frame times, in a form that Parse must read back unchanged. One
 * test also loads the input files found on disk, so it depends on the source folder as well as on
 * the code.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"

namespace engine {
namespace {

using Entry = InputScript::Entry;

// Wraps bare event objects in the smallest document that Parse accepts. It uses EXPECT because the
// ASSERT macros return without a value and so need a void function; a failure still returns null,
// and callers must therefore assert on the pointer before using it.
std::unique_ptr<InputScript> ParseOk(const std::string& events) {
    std::string error;
    auto script = InputScript::Parse("{\"events\": [" + events + "]}", "test.json", error);
    EXPECT_NE(script, nullptr) << error;
    return script;
}

TEST(InputScript, ReadsEveryEventKindAndSortsByFrameKeepingFileOrder) {
    auto script = ParseOk(R"(
        {"frame": 5, "type": "touchUp", "finger": 0},
        {"frame": 2, "type": "touchDown", "finger": 0, "position": [10, 20.5]},
        {"frame": 2, "type": "keyDown", "key": "r"},
        {"frame": 3, "type": "touchMove", "finger": 0, "position": [11, 20.5]},
        {"frame": 4, "type": "pointerDown", "position": [1, 2]},
        {"frame": 4, "type": "pointerMove", "position": [3, 2]},
        {"frame": 6, "type": "pointerUp", "position": [4, 2]},
        {"frame": 6, "type": "touchCancel", "finger": 2, "comment": "ignored by the reader"},
        {"frame": 7, "type": "keyUp", "key": "Space"})");
    ASSERT_NE(script, nullptr);
    // The touchUp of frame 5 stands first in the text but comes out sixth, while the two events of
    // frame 2 keep their file order. Pointer events become finger events with the mouse's id, and
    // the up and cancel entries without a position are accepted.
    const std::vector<Entry> expected = {
        {2, InputEvent::FingerDown(0, {10, 20.5f})},
        {2, InputEvent::KeyDown(KeyCode::R)},
        {3, InputEvent::FingerMove(0, {11, 20.5f})},
        {4, InputEvent::FingerDown(kMouseFingerId, {1, 2})},
        {4, InputEvent::FingerMove(kMouseFingerId, {3, 2})},
        {5, InputEvent::FingerUp(0)},
        {6, InputEvent::FingerUp(kMouseFingerId, {4, 2})},
        {6, InputEvent::FingerCancel(2)},
        {7, InputEvent::KeyUp(KeyCode::Space)},
    };
    EXPECT_EQ(script->GetEntries(), expected);
    EXPECT_EQ(script->GetLastFrame(), 7);
}

// Shorthands start at their own frame and their later events are counted from there, so entries of
// different shorthands interleave after sorting. An omitted finger means the mouse for both tap
// and drag.
TEST(InputScript, ShorthandsExpandToDownsMovesAndUps) {
    auto script = ParseOk(R"(
        {"frame": 1, "type": "tap", "position": [5, 6]},
        {"frame": 1, "type": "key", "key": "N", "frames": 3},
        {"frame": 10, "type": "drag", "finger": 1, "path": [[0, 0], [10, 0], [10, 20]], "framesPerPoint": 2,
         "hold": 1},
        {"frame": 30, "type": "drag", "path": [[7, 7]], "release": false})");
    ASSERT_NE(script, nullptr);
    // A tap without a length lifts one frame later, at 2, and the key held for 3 frames goes up at
    // 1 + 3 = 4. The drag presses at 10 and spends two frames on each stretch, so it passes the
    // halfway point (5, 0) at 11 and reaches (10, 0) at 12. Its last move is at 14; one frame of
    // hold puts the lift at 16 instead of 15. The single-point path without release leaves just a
    // press.
    const std::vector<Entry> expected = {
        {1, InputEvent::FingerDown(kMouseFingerId, {5, 6})},
        {1, InputEvent::KeyDown(KeyCode::N)},
        {2, InputEvent::FingerUp(kMouseFingerId, {5, 6})},
        {4, InputEvent::KeyUp(KeyCode::N)},
        {10, InputEvent::FingerDown(1, {0, 0})},
        {11, InputEvent::FingerMove(1, {5, 0})},
        {12, InputEvent::FingerMove(1, {10, 0})},
        {13, InputEvent::FingerMove(1, {10, 10})},
        {14, InputEvent::FingerMove(1, {10, 20})},
        {16, InputEvent::FingerUp(1, {10, 20})},
        {30, InputEvent::FingerDown(kMouseFingerId, {7, 7})},
    };
    EXPECT_EQ(script->GetEntries(), expected);
}

TEST(InputScript, PollDeliversEachFrameOnceAndCatchesUpSkippedFrames) {
    auto script = ParseOk(R"(
        {"frame": 0, "type": "key", "key": "A"},
        {"frame": 3, "type": "keyDown", "key": "B"})");
    ASSERT_NE(script, nullptr);
    std::vector<InputEvent> out;
    script->Poll(0, out);
    EXPECT_EQ(out, std::vector<InputEvent>{InputEvent::KeyDown(KeyCode::A)});
    // Emptied so that the next check sees only what the second Poll for the same frame delivers,
    // which must be nothing.
    out.clear();
    script->Poll(0, out);
    EXPECT_TRUE(out.empty());
    // Jumping from frame 0 to 5 must not lose the frames between: the key A, pressed at 0 with the
    // default length, goes up at 1, and B goes down at 3. Both arrive in frame order.
    script->Poll(5, out);
    EXPECT_EQ(out, (std::vector<InputEvent>{InputEvent::KeyUp(KeyCode::A), InputEvent::KeyDown(KeyCode::B)}));
}

TEST(InputScript, SerializedEntriesReadBackUnchanged) {
    // A float can need nine significant digits in text to come back as the same value. With six
    // digits 719.99994 would return as 720 and 100.123456 as 100.123. The list also covers lifts
    // with and without a position and is already sorted by frame, since Parse sorts what it reads.
    const std::vector<Entry> entries = {
        {0, InputEvent::FingerDown(0, {100.123456f, 0.1f})},
        {0, InputEvent::FingerDown(kMouseFingerId, {1e-3f, 719.99994f})},
        {1, InputEvent::FingerMove(0, {-3.5f, 1234567.0f})},
        {2, InputEvent::FingerUp(0)},
        {2, InputEvent::FingerUp(kMouseFingerId, {3, 4})},
        {3, InputEvent::FingerCancel(9)},
        {4, InputEvent::KeyDown(KeyCode::F12)},
        {4, InputEvent::KeyUp(KeyCode::Alpha7)},
    };
    std::string error;
    auto script = InputScript::Parse(InputScript::Serialize(entries), "rec.json", error);
    ASSERT_NE(script, nullptr) << error;
    EXPECT_EQ(script->GetEntries(), entries);

    // A recording without events must still be a valid script. Parse refuses a document whose
    // events list is absent, so Serialize has to write an empty list and not leave the field out.
    auto empty = InputScript::Parse(InputScript::Serialize({}), "rec.json", error);
    ASSERT_NE(empty, nullptr) << error;
    EXPECT_TRUE(empty->GetEntries().empty());
}

TEST(InputScript, FrameTimesReadBackUnchangedAndHoldUntilTheNextChange) {
    // More than one line of pairs, steps as a window measures them, and the ends of the range.
    std::vector<InputScript::FrameTime> times;
    // These are frames 3, 5 and so on up to 23. The gaps are deliberate: a frame without a pair of
    // its own, such as 4, has to take the step of the pair before it.
    for (int i = 0; i < 11; ++i) {
        times.push_back({3 + 2 * i, 1.0f / 60.0f + static_cast<float>(i) * 0.0012345f});
    }
    // Frames must rise from pair to pair, so these follow 23. A step of zero and the largest step
    // are both inside the allowed range and must be kept as they are.
    times.push_back({40, 0.1f});
    times.push_back({41, 0.0f});
    times.push_back({42, InputScript::kMaxFrameSeconds});
    const std::vector<Entry> entries = {{4, InputEvent::KeyDown(KeyCode::A)}};
    std::string error;
    auto script = InputScript::Parse(InputScript::Serialize(entries, times), "rec.json", error);
    ASSERT_NE(script, nullptr) << error;
    EXPECT_EQ(script->GetEntries(), entries);
    EXPECT_EQ(script->GetFrameTimes(), times);

    struct Case {
        int frame;
        float seconds;
    };
    // The pair of frame 23 covers the whole gap up to 39, and the change takes effect exactly at
    // 40. Frame 0 lies before the first pair and borrows its step, so once a script has any pair,
    // these lookups all yield a value.
    const Case cases[] = {
        {0, times[0].seconds}, // before the first change: the first step
        {3, times[0].seconds},
        {4, times[0].seconds},
        {5, times[1].seconds},
        {39, times[10].seconds},
        {40, 0.1f},
        {41, 0.0f},
        {42, 1.0f},
        {5000, 1.0f}, // after the last change: the last step
    };
    for (const Case& c : cases) {
        // The result is an optional, so comparing it with a plain float also fails when no step is
        // returned.
        EXPECT_EQ(script->GetFrameTime(c.frame), c.seconds) << "frame " << c.frame;
    }
}

TEST(InputScript, ScriptsWithoutFrameTimesLeaveTheStepToTheHost) {
    auto script = ParseOk(R"({"frame": 0, "type": "tap", "position": [1, 2]})");
    ASSERT_NE(script, nullptr);
    EXPECT_TRUE(script->GetFrameTimes().empty());
    EXPECT_EQ(script->GetFrameTime(0), std::nullopt);
    // The field is left out when there are no times, so a script saved without them still reads as
    // one that does not set the step.
    EXPECT_EQ(InputScript::Serialize({}).find("frameTimes"), std::string::npos);

    // Every input file kept in the repository still reads.
    const char* source = std::getenv("CATGAME_SOURCE_DIR");
    // An unset or empty variable falls back to the working directory. The null test has to come
    // before the dereference.
    const std::filesystem::path root = source != nullptr && *source != '\0' ? source : ".";
    int read = 0;
    for (const char* folder : {"tests", "assets"}) {
        // This iterator throws when its folder does not exist, so both folders must be present
        // under the root or the test fails here.
        for (const auto& file : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (file.path().extension() != ".json") {
                continue;
            }
            std::ifstream in(file.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            // Other JSON files live in these folders too, and only those containing this quoted
            // marker are treated as input files. A script without the marker is passed over and
            // not checked.
            if (text.str().find("\"catgame-input\"") == std::string::npos) {
                continue;
            }
            std::string error;
            EXPECT_NE(InputScript::Load(file.path().string(), error), nullptr) << error;
            ++read;
        }
    }
    // Without this count the loop would pass even if it had matched no file at all.
    EXPECT_GT(read, 0) << "no input file found under " << root;
}

TEST(InputScript, ErrorsNameTheFileAndThePlace) {
    struct Case {
        std::string text;
        std::string message;
    };
    // Messages are fragments of the full error. An event is labelled by its index alone until its
    // frame is known, then as events[0] (frame 1). The frame is checked before the rest, which is
    // why the tap at frame -1 is refused for its frame and not for its absent position. For frame
    // times the lower bound moves: after a pair at 4 the next must be at least 5.
    const std::vector<Case> cases = {
        {"{\"events\": [\n  {\"frame\": 1,,}\n]}", "moves.json:2:15: expected a key"},
        {"[]", "an input file must be a JSON object"},
        {"{}", "'events' must be a list"},
        {"{\"events\": [], \"speed\": 2}", "unknown field 'speed'"},
        {"{\"events\": [], \"version\": 2}", "unsupported 'version'"},
        {"{\"events\": [], \"format\": \"other\"}", "'format' must be"},
        {"{\"events\": [3]}", "events[0]: an event must be an object"},
        {"{\"events\": [{\"type\": \"tap\", \"position\": [1, 2]}]}", "events[0]: 'frame' is missing"},
        {"{\"events\": [{\"frame\": -1, \"type\": \"tap\"}]}",
         "events[0]: 'frame' must be a whole number of at least 0"},
        {"{\"events\": [{\"frame\": 1.5, \"type\": \"tap\"}]}", "events[0]: 'frame' must be a whole number"},
        {"{\"events\": [{\"frame\": 1, \"type\": \"tap\", \"position\": [1, 2]}, {\"frame\": 4, \"type\": "
         "\"swipe\"}]}",
         "events[1] (frame 4): unknown event type \"swipe\""},
        {"{\"events\": [{\"frame\": 1, \"type\": \"touchDown\", \"position\": [1, 2]}]}",
         "events[0] (frame 1): 'finger' is missing"},
        {"{\"events\": [{\"frame\": 1, \"type\": \"touchDown\", \"finger\": 0, \"position\": [1]}]}",
         "events[0] (frame 1): 'position' must be [x, y]"},
        {"{\"events\": [{\"frame\": 1, \"type\": \"touchMove\", \"finger\": 0, \"position\": [1, \"a\"]}]}",
         "'position' must be [x, y]"},
        {"{\"events\": [{\"frame\": 1, \"type\": \"touchDown\", \"finger\": 0, \"position\": [1, 2], "
         "\"size\": 3}]}",
         "events[0] (frame 1): unknown field 'size' for a \"touchDown\" event"},
        {"{\"events\": [{\"frame\": 1, \"type\": \"keyDown\", \"key\": \"Hyper\"}]}",
         "events[0] (frame 1): unknown key \"Hyper\""},
        {"{\"events\": [{\"frame\": 1, \"type\": \"keyDown\", \"key\": \"A\", \"frames\": 2}]}",
         "'frames' belongs to \"key\" events only"},
        {"{\"events\": [{\"frame\": 1, \"type\": \"tap\", \"position\": [1, 2], \"frames\": 0}]}",
         "'frames' must be a whole number of at least 1"},
        {"{\"events\": [{\"frame\": 1, \"type\": \"drag\", \"path\": []}]}",
         "'path' must be a list of at least one"},
        {"{\"events\": [{\"frame\": 1, \"type\": \"drag\", \"path\": [[1, 2], [3]]}]}",
         "path[1] must be [x, y]"},
        {"{\"events\": [{\"frame\": 1, \"type\": \"drag\", \"path\": [[1, 2]], \"release\": 1}]}",
         "'release' must be true or false"},
        {"{\"events\": [], \"frameTimes\": 0.016}", "'frameTimes' must be a list of [frame, seconds]"},
        {"{\"events\": [], \"frameTimes\": [[0, 0.016], [3]]}", "frameTimes[1]: must be [frame, seconds]"},
        {"{\"events\": [], \"frameTimes\": [[0.5, 0.016]]}", "frameTimes[0]: must be [frame, seconds]"},
        {"{\"events\": [], \"frameTimes\": [[-1, 0.016]]}",
         "frameTimes[0]: the frame must be a whole number of at least 0"},
        {"{\"events\": [], \"frameTimes\": [[4, 0.016], [4, 0.1]]}",
         "frameTimes[1]: the frame must be a whole number of at least 5 (frames rise)"},
        {"{\"events\": [], \"frameTimes\": [[0, -0.016]]}", "frameTimes[0]: the seconds must be from 0 to 1"},
        {"{\"events\": [], \"frameTimes\": [[0, 1.5]]}", "frameTimes[0]: the seconds must be from 0 to 1"},
        {"{\"events\": [], \"frameTimes\": [[0, \"fast\"]]}", "frameTimes[0]: must be [frame, seconds]"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(InputScript::Parse(c.text, "moves.json", error), nullptr) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << "text: " << c.text << "\nerror: " << error;
        // Every error names the file, the line and the column.
        EXPECT_TRUE(std::regex_search(error, std::regex("^moves\\.json:[0-9]+:[0-9]+: ")))
            << "text: " << c.text << "\nerror: " << error;
    }
}

// Covers values that are well-formed JSON but too large, and keys given twice. Such input must be
// refused with a message and not clamped, wrapped or expanded into a huge event list.
TEST(InputScript, RefusesNumbersAndLengthsItCannotHoldWithAPlacedError) {
    struct Case {
        std::string text;
        std::string message;
    };
    // The value 1e309 is beyond the largest double, about 1.8e308, so the number itself is
    // refused, at its own column. Limits also apply to combinations: 1000000 frames per point is
    // allowed alone, but four points make three stretches and so 3000000 moves. Likewise a tap at
    // 99999999 lasting 5 frames would end at 100000004, past the last frame. A repeated key
    // reports both places.
    const std::vector<Case> cases = {
        {"{\"events\": [{\"frame\": 1e309, \"type\": \"tap\"}]}", "moves.json:1:23: number out of range"},
        {"{\"events\": [{\"frame\": 1, \"type\": \"tap\", \"position\": [1e309, 0]}]}",
         "moves.json:1:54: number out of range"},
        {"{\"events\": [{\"frame\": 200000000, \"type\": \"tap\", \"position\": [1, 2]}]}",
         "'frame' must be a whole number of at least 0 and at most 100000000"},
        {"{\"events\": [{\"frame\": 1, \"type\": \"drag\", \"path\": [[0, 0], [9, 9]], \"framesPerPoint\": "
         "99999999}]}",
         "'framesPerPoint' must be a whole number of at least 1 and at most 1000000"},
        {"{\"events\": [{\"frame\": 1, \"type\": \"drag\", \"path\": [[0, 0], [9, 9], [0, 0], [9, 9]], "
         "\"framesPerPoint\": 1000000}]}",
         "the drag makes 3000000 moves; a script holds at most 2000000 events"},
        {"{\"events\": [{\"frame\": 99999999, \"type\": \"tap\", \"position\": [1, 2], \"frames\": 5}]}",
         "the event ends after frame 100000000"},
        {"{\"events\": [{\"frame\": 1, \"type\": \"key\", \"key\": \"A\", \"frames\": 5000000}]}",
         "'frames' must be a whole number of at least 1 and at most 1000000"},
        {"{\"events\": [{\"frame\": 1, \"type\": \"touchDown\", \"finger\": 99999, \"position\": [1, 2]}]}",
         "'finger' must be a whole number of at least 0 and at most 1000"},
        {"{\"events\": [{\"frame\": 1, \"type\": \"tap\", \"position\": [1, 2], \"position\": [3, 4]}]}",
         "moves.json:1:61: duplicate key \"position\" (first at line 1, column 41)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(InputScript::Parse(c.text, "moves.json", error), nullptr) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << "text: " << c.text << "\nerror: " << error;
    }
}

TEST(InputScript, AMissingFileIsReported) {
    std::string error;
    EXPECT_EQ(InputScript::Load("/nonexistent/dir/moves.json", error), nullptr);
    // The whole message is compared here. With no text read there is no line or column, so the
    // path is followed directly by the reason.
    EXPECT_EQ(error, "/nonexistent/dir/moves.json: cannot open the file");
}

} // namespace
} // namespace engine
