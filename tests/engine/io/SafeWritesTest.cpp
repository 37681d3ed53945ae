/*
 * Runs the game headless for five frames, or a recorder by itself, inside a scratch folder, and
 * then looks at what is left on disk. The fixture writes one tap script and fills in the launch
 * options that the runner tests adjust and pass on. The checks cover three things: a refused
 * recording leaves its target alone, a recording can be read while it is still open, and
 * preferences reach their file when a run ends.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "IoTestFiles.h"
#include "engine/core/Log.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/platform/GameRunner.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, so a lost file shows up as a failed
// comparison.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SafeWritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        options.headless = true;
        options.assetsDir = scratch.Path();
        options.dataDir = scratch.Path() + "/data";
        options.frames = 5;
        options.logLevel = LogLevel::Error;
        scratch.Write("taps.json", kScript);
    }
    // The level is static and would otherwise outlast the test, so it goes back to Info for
    // whatever runs next.
    void TearDown() override { Log::SetLevel(LogLevel::Info); }

    static constexpr const char* kScript =
        R"({ "events": [ { "frame": 1, "type": "tap", "position": [100, 50] } ] })";
    iotest::ScratchAssets scratch;
    LaunchOptions options;
};

TEST_F(SafeWritesTest, ARecordingNeverReplacesTheScriptItPlaysALinkOrADevice) {
    const std::string dir = scratch.Path();
    fs::create_symlink(dir + "/taps.json", dir + "/link-to-taps.json");
    fs::create_symlink("/dev/null", dir + "/link-to-null.json");
    fs::create_directories(dir + "/folder.json");
    struct Case {
        const char* record;
        const char* expected;
    };
    // The first three are one file under different spellings: comparing path strings would catch
    // only the first, not the "/./" form or the link.
    const Case cases[] = {
        {"/taps.json", "the same file as --input"},
        {"/./taps.json", "the same file as --input"},
        {"/link-to-taps.json", "the same file as --input"},
        {"/link-to-null.json", "not a regular file"},
        {"/folder.json", "not a regular file"},
    };
    options.inputFile = dir + "/taps.json";
    for (const Case& c : cases) {
        options.recordFile = dir + c.record;
        testing::internal::CaptureStderr();
        EXPECT_EQ(GameRunner::Run(options), 1) << c.record;
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_NE(printed.find(c.expected), std::string::npos) << c.record << ": " << printed;
        EXPECT_EQ(ReadText(dir + "/taps.json"), kScript) << c.record;
    }
    // The links must still be links: writing a new file over the name would have turned them into
    // regular files.
    EXPECT_TRUE(fs::is_symlink(dir + "/link-to-taps.json"));
    EXPECT_TRUE(fs::is_symlink(dir + "/link-to-null.json"));
    EXPECT_TRUE(fs::is_directory(dir + "/folder.json"));
}

TEST_F(SafeWritesTest, ARecordingIsOnDiskWhileTheRunGoes) {
    const std::string path = scratch.Path() + "/live.json";
    InputRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Start(path, error)) << error;
    recorder.Record(0, 0.016f, {});
    const InputEvent tap[] = {InputEvent::FingerDown(0, {10, 20})};
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    recorder.Record(1, 0.016f, tap);
    // Read back while the recorder is still alive, as after a kill.
    auto script = InputScript::Load(path, error);
    ASSERT_NE(script, nullptr) << error;
    // Frame 0 was recorded without events and gives no entry, so the tap of frame 1 stands alone.
    ASSERT_EQ(script->GetEntries().size(), 1u);
    EXPECT_EQ(script->GetEntries()[0].frame, 1);
}

TEST_F(SafeWritesTest, PreferencesSetDuringPlayAreSavedAtACleanExit) {
    scratch.Write("scenes/Marks.json", R"({ "objects": [ { "name": "Mark",
        "components": [ { "type": "PrefsMark", "count": 3 } ] } ] })");
    options.scene = "Marks";
    ASSERT_EQ(GameRunner::Run(options), 0);
    // The component's count of 3 is stored as "played" in Start, so the file must hold that same
    // 3.
    EXPECT_NE(ReadText(options.dataDir + "/prefs.json").find("\"played\": 3"), std::string::npos)
        << ReadText(options.dataDir + "/prefs.json");
}

} // namespace
