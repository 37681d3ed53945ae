/*
 * Runs the game through GameRunner in two ways: whole runs with Run, judged by status, log and
 * recorded file, and runs taken apart into PrepareSettings, an Engine, StartGame and Step. The
 * separate steps let a test push input and read the clock and touches between frames. Several
 * tests pass a file from one run to the next, recording a session and then giving it back as
 * input, to show that frame times and events survive. The launch options live in the fixture, so a
 * test changes only the ones it is about.
 */
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "IoTestFiles.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/GameRunner.h"

using namespace engine;

namespace {

/// Options of a short headless run of the io test project, with its own data folder.
class GameRunnerTest : public ::testing::Test {
protected:
    // Runs for this fixture last five frames unless a test changes that, so the events of a script
    // must lie in frames 0 to 4 to be played. The data folder is only named here; PrepareSettings
    // creates it.
    void SetUp() override {
        options.headless = true;
        options.assetsDir = iotest::TestAssets().string();
        options.dataDir = scratch.Path() + "/data";
        options.frames = 5;
        options.logLevel = LogLevel::Error;
    }
    // A run sets the process's log level; the other tests expect every line.
    void TearDown() override { Log::SetLevel(LogLevel::Info); }

    static std::string ReadText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // GoogleTest builds a new fixture object for each test, so every test gets a fresh folder,
    // which is removed with the object.
    iotest::ScratchAssets scratch;
    LaunchOptions options;
};

TEST_F(GameRunnerTest, PrepareSettingsAppliesTheOptions) {
    options.seed = 42;
    options.width = 640;
    options.height = 480;
    Settings settings;
    std::string scene;
    std::string error;
    ASSERT_TRUE(GameRunner::PrepareSettings(options, settings, scene, error)) << error;
    EXPECT_EQ(scene, "Good"); // build index 0
    EXPECT_EQ(settings.seed, 42u);
    EXPECT_EQ(settings.screenWidth, 640);
    EXPECT_EQ(settings.screenHeight, 480);
    EXPECT_EQ(settings.dataDir, options.dataDir);
    EXPECT_TRUE(std::filesystem::is_directory(options.dataDir));

    // A scene named in the options wins over the build list. This scene is accepted here although
    // Run fails with it further down: PrepareSettings picks the name and does not report what is
    // wrong inside the scene.
    options.scene = "MisspeltField";
    ASSERT_TRUE(GameRunner::PrepareSettings(options, settings, scene, error)) << error;
    EXPECT_EQ(scene, "MisspeltField");
}

TEST_F(GameRunnerTest, PrepareSettingsRefusesBadFolders) {
    struct Case {
        std::string assets;
        std::string data;
        std::string expected;
    };
    // Replaces the valid project.json copied by the scratch folder with text that breaks off after
    // a comma.
    scratch.Write("project.json", "{ \"buildScenes\": [\"Good\"], ");
    // A plain file cannot hold a folder, so creating blocker/data must fail.
    scratch.Write("blocker", "a file where the data folder should go");
    // A row breaks one thing and keeps the other folder usable, so the expected word can only come
    // from the part under test.
    const Case cases[] = {
        {scratch.Path() + "/missing", options.dataDir, "--assets"},
        {scratch.Path(), options.dataDir, "project.json"},
        {iotest::TestAssets().string(), scratch.Path() + "/blocker/data", "blocker"},
    };
    for (const Case& c : cases) {
        options.assetsDir = c.assets;
        options.dataDir = c.data;
        Settings settings;
        std::string scene;
        std::string error;
        EXPECT_FALSE(GameRunner::PrepareSettings(options, settings, scene, error)) << c.assets;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST_F(GameRunnerTest, PlaysAnInputScriptAndRecordsIt) {
    scratch.Write("taps.json", R"({ "format": "catgame-input", "version": 1,
      "events": [ { "frame": 1, "type": "tap", "position": [100, 50] } ] })");
    options.inputFile = scratch.Path() + "/taps.json";
    options.recordFile = scratch.Path() + "/recorded.json";
    EXPECT_EQ(GameRunner::Run(options), 0);
    // The recording is complete once Run has returned, so it can be read straight away.
    const std::string recorded = ReadText(options.recordFile);
    EXPECT_NE(recorded.find("catgame-input"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("100"), std::string::npos) << recorded;
}

/// What the game reads of one frame's clock and touches.
struct FrameRead {
    float time = 0;
    float deltaTime = 0;
    int frameCount = 0;
    std::vector<std::string> touches; // "finger phase x y dx dy"

    // Compares all four members, the two clock values exactly. Touches are compared as text, so
    // their positions count to the stream's default six significant digits.
    bool operator==(const FrameRead&) const = default;
    static FrameRead Now() {
        // The values follow the order in which the fields are declared; the empty list is filled
        // below.
        FrameRead read{Time::GetTime(), Time::GetDeltaTime(), Time::GetFrameCount(), {}};
        for (const Touch& t : Input::GetTouches()) {
            std::ostringstream text;
            // The phase is written as the number of its enum value.
            text << t.fingerId << ' ' << static_cast<int>(t.phase) << ' ' << t.position.x << ' '
                 << t.position.y << ' ' << t.deltaPosition.x << ' ' << t.deltaPosition.y;
            read.touches.push_back(text.str());
        }
        return read;
    }
};

// GoogleTest finds this operator through the type's namespace and uses it to print both sides when
// an EXPECT_EQ on FrameRead fails.
std::ostream& operator<<(std::ostream& out, const FrameRead& r) {
    out << "time " << r.time << " dt " << r.deltaTime << " frame " << r.frameCount << " touches";
    for (const std::string& t : r.touches) {
        out << " [" << t << "]";
    }
    return out;
}

/// A played session: a window's uneven frames (a hitch clamped to 0.1 s, slow stretches) with a
/// finger dragged across them, recorded to `recordFile`.
constexpr int kSessionFrames = 40;

// Gives the step of a frame as a pure function, so the recording and the replay can both ask for
// it. Frames 12 to 19 change their step every frame: 12 gives 0.0213, 13 gives 0.0220, 14 gives
// 0.0227, and 15 is back at 0.0213. Frames 6 and 25 are the hitches, and the rest run at 1/60.
float SessionStep(int frame) {
    if (frame == 6 || frame == 25) {
        return 0.1f;
    }
    return frame >= 12 && frame < 20 ? 0.0213f + 0.0007f * static_cast<float>(frame % 3) : 1.0f / 60.0f;
}

TEST_F(GameRunnerTest, ARecordingReplaysHeadlessOnTheSameClockWithTheSameTouches) {
    const std::string recording = scratch.Path() + "/session.json";
    std::vector<FrameRead> played;
    {
        // Works on a copy, so the fixture's options stay without a record file and the replay
        // below does not write over the recording it plays.
        LaunchOptions window = options;
        window.recordFile = recording;
        Settings settings;
        std::string scene;
        std::string error;
        ASSERT_TRUE(GameRunner::PrepareSettings(window, settings, scene, error)) << error;
        // The settings are moved into the engine and must not be read after this line.
        Engine engine(std::move(settings));
        ASSERT_TRUE(GameRunner::StartGame(window, scene, error)) << error;
        for (int frame = 0; frame < kSessionFrames; ++frame) {
            // The finger goes down at x = 100 in frame 3, is at 130 in frame 4 and then moves 7.5
            // per frame up to 317.5 in frame 29. It lifts in frame 30, so the last frames have no
            // touch. An event is pushed before the Step of the frame it belongs to.
            if (frame == 3) {
                Input::GetSystem().Push(InputEvent::FingerDown(0, {100, 200}));
            } else if (frame > 3 && frame < 30) {
                Input::GetSystem().Push(
                    InputEvent::FingerMove(0, {100.0f + 7.5f * static_cast<float>(frame), 200}));
            } else if (frame == 30) {
                Input::GetSystem().Push(InputEvent::FingerUp(0));
            }
            engine.Step(SessionStep(frame));
            played.push_back(FrameRead::Now());
        }
        // Saving here lets a write failure show with its message. The file must exist before the
        // replay below loads it.
        ASSERT_TRUE(Input::GetSystem().SaveRecording(error)) << error;
    }

    options.inputFile = recording;
    Settings settings;
    std::string scene;
    std::string error;
    ASSERT_TRUE(GameRunner::PrepareSettings(options, settings, scene, error)) << error;
    Engine engine(std::move(settings));
    ASSERT_TRUE(GameRunner::StartGame(options, scene, error)) << error;
    for (int frame = 0; frame < kSessionFrames; ++frame) {
        // Exact equality is intended: a step that is off by the last bit would add up in the
        // clock, and the times compared below would drift apart.
        EXPECT_EQ(GameRunner::GetFrameTime(options, frame), SessionStep(frame)) << "frame " << frame;
        engine.Step(GameRunner::GetFrameTime(options, frame));
        EXPECT_EQ(FrameRead::Now(), played[static_cast<std::size_t>(frame)]) << "frame " << frame;
    }
    // Frame 140 is far behind the last recorded frame, 39, and gets that frame's step, 1/60.
    EXPECT_EQ(GameRunner::GetFrameTime(options, kSessionFrames + 100), SessionStep(kSessionFrames - 1))
        << "after the recording the last step holds";
}

TEST_F(GameRunnerTest, AReplayRecordedAgainKeepsTheFrameTimesAndTheEvents) {
    // A recording as a window writes it, replayed by the program and recorded again.
    scratch.Write("session.json", R"({ "format": "catgame-input", "version": 1,
      "events": [ {"frame": 1, "type": "touchDown", "finger": 0, "position": [10, 20]},
                  {"frame": 3, "type": "touchMove", "finger": 0, "position": [30, 20]},
                  {"frame": 4, "type": "touchUp", "finger": 0} ],
      "frameTimes": [[0, 0.016666668], [2, 0.1], [3, 0.021]] })");
    options.inputFile = scratch.Path() + "/session.json";
    options.recordFile = scratch.Path() + "/again.json";
    // The run's five frames, 0 to 4, just reach the last event at frame 4. With fewer frames the
    // second recording would lack it and the comparison would fail.
    ASSERT_EQ(GameRunner::Run(options), 0);
    std::string error;
    auto first = InputScript::Load(options.inputFile, error);
    auto again = InputScript::Load(options.recordFile, error);
    ASSERT_NE(again, nullptr) << error;
    EXPECT_EQ(again->GetEntries(), first->GetEntries());
    // The step changes at frames 2 and 3, so equal lists show that the replay ran on the recorded
    // steps and not on a fixed one.
    EXPECT_EQ(again->GetFrameTimes(), first->GetFrameTimes());
}

TEST_F(GameRunnerTest, AReplayWithoutFramesPlaysTheRecordingsWholeLength) {
    scratch.Write("long-recording.json", R"({ "format": "catgame-input", "version": 1,
      "events": [ {"frame": 1, "type": "touchDown", "finger": 0, "position": [10, 20]},
                  {"frame": 40, "type": "touchUp", "finger": 0} ],
      "frameTimes": [[0, 0.016666668]] })");
    options.inputFile = scratch.Path() + "/long-recording.json";
    // The line with the number of frames is logged at Info, which the fixture's Error level would
    // hold back.
    options.logLevel = LogLevel::Info;
    struct Case {
        std::optional<int> frames;
        const char* played;
    };
    // Without a frame count the run goes on to the last event: frames 0 to 40 are 41 frames. A
    // count given in the options wins, even when it cuts the recording short at 7.
    for (const Case& c : {Case{std::nullopt, "catgame: 41 frames"}, Case{7, "catgame: 7 frames"}}) {
        options.frames = c.frames;
        // A new capture for each case keeps the line of the first run from answering for the
        // second.
        Log::Capture log;
        ASSERT_EQ(GameRunner::Run(options), 0);
        EXPECT_TRUE(log.Contains(LogLevel::Info, c.played)) << c.played;
    }
}

TEST_F(GameRunnerTest, DtStepsScriptsAndIsRefusedWithARecordingsFrameTimes) {
    // The two files differ in what matters here: the script has no frame times, so dt may set
    // them, while the recording brings its own.
    scratch.Write("script.json", R"({ "events": [ {"frame": 1, "type": "tap", "position": [10, 20]} ] })");
    scratch.Write("recording.json", R"({ "events": [], "frameTimes": [[0, 0.016666668]] })");
    options.dt = 0.05f;
    options.inputFile = scratch.Path() + "/script.json";
    options.recordFile = scratch.Path() + "/played.json";
    ASSERT_EQ(GameRunner::Run(options), 0);
    std::string error;
    auto played = InputScript::Load(options.recordFile, error);
    ASSERT_NE(played, nullptr) << error;
    // The step is the same in every frame, so the recording needs a single entry from frame 0.
    EXPECT_EQ(played->GetFrameTimes(), (std::vector<InputScript::FrameTime>{{0, 0.05f}}));

    options.inputFile = scratch.Path() + "/recording.json";
    options.recordFile.clear();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(GameRunner::Run(options), 1);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("--dt: " + options.inputFile), std::string::npos) << printed;
    // The same file plays once dt is unset, so it was the pair that was refused and not the
    // recording.
    options.dt.reset();
    EXPECT_EQ(GameRunner::Run(options), 0);
}

TEST_F(GameRunnerTest, BadInputOrSceneEndsTheRunWithStatusOne) {
    scratch.Write("broken.json", R"({ "format": "catgame-input", "version": 1, "events": [ { "frame": )");
    struct Case {
        std::string input;
        std::string scene;
        std::string expected; // in the message on stderr; empty: the log has it
    };
    const Case cases[] = {
        {scratch.Path() + "/broken.json", "", "broken.json"},
        {scratch.Path() + "/absent.json", "", "absent.json"},
        {"", "NoSuchScene", ""},
        {"", "MisspeltField", ""},
    };
    // Both options are set for every row, so nothing stays behind from the row before.
    for (const Case& c : cases) {
        options.inputFile = c.input;
        options.scene = c.scene;
        ::testing::internal::CaptureStderr();
        const int status = GameRunner::Run(options);
        // This also ends the capture. GoogleTest allows one capture of stderr at a time, so it
        // must end before the next row starts another.
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1) << c.input << c.scene;
        EXPECT_NE(printed.find(c.expected), std::string::npos) << printed;
    }
}

} // namespace
