/*
 * Runs WindowedHost::Run inside the test process with short launch options and checks its exit
 * status, the files it leaves behind and what it prints on stderr. The tests start from the same
 * small room options and change what they need. Which video driver is used depends on the process
 * environment: a default is put in place before the tests start, and the two display tests
 * override it for their own duration. Stderr capture has to begin before the run and end right
 * after it, so that the text belongs to that run alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/io/LaunchOptions.h"
#include "engine/platform/WindowedHost.h"
#include "tests/fixtures/ScratchPath.h"

namespace engine {
namespace {

/// Sets an environment variable (unsets it for nullptr) for as long as it lives.
class ScopedEnv {
public:
    ScopedEnv(const char* variable, const char* value) : name(variable) {
        const char* previous = std::getenv(variable);
        had = previous != nullptr;
        // Copied before Set runs, because setenv or unsetenv may invalidate the pointer that
        // getenv returned. The separate flag tells a variable that was unset from one that was set
        // to an empty string, so the destructor restores either state.
        saved = had ? previous : "";
        Set(value);
    }
    ~ScopedEnv() { Set(had ? saved.c_str() : nullptr); }

private:
    void Set(const char* value) {
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // Just the pointer is kept and the destructor uses it again, so the name must outlive the
    // object, as a string literal does.
    const char* name;
    bool had = false;
    std::string saved;
};

/// These tests draw off screen, on a desktop or not: the video driver is named, as a player would.
class OffscreenVideo : public testing::Environment {
public:
    // The final 0 means "do not overwrite", so a driver already chosen in the environment wins.
    void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 0); }
};
// Registered during static initialisation, before the tests run. GoogleTest takes ownership of the
// object, so nothing here deletes it.
[[maybe_unused]] testing::Environment* const offscreenVideo =
    testing::AddGlobalTestEnvironment(new OffscreenVideo);

/// The program's options for a short run of the test room.
LaunchOptions RoomOptions() {
    LaunchOptions options;
    // Without this variable the assets path is relative to the working directory, so the tests
    // then have to be started from the source root.
    const char* source = std::getenv("CATGAME_SOURCE_DIR");
    options.assetsDir = std::string(source != nullptr ? source : ".") + "/tests/engine/platform/assets";
    options.frames = 3;
    options.width = 96;
    options.height = 64;
    return options;
}

/// Width and height from a PNG's header; 0, 0 when the file is not a PNG.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    // A file shorter than 24 bytes fails the read and gives 0, 0, which also covers a screenshot
    // that was never written.
    if (!in.read(reinterpret_cast<char*>(header), sizeof(header)) || header[1] != 'P' || header[2] != 'N') {
        return {0, 0};
    }
    // PNG stores numbers with the high byte first. Bytes are widened to 32 bits before shifting;
    // 0, 0, 0, 96 gives 96.
    auto big = [&](int at) {
        return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
               (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]};
    };
    return {big(16), big(20)};
}

TEST(WindowedHost, PlaysTheFramesAskedForAndWritesTheLastOneAtTheWindowSize) {
    LaunchOptions options = RoomOptions();
    options.screenshotFile = ScratchPath("catgame-window-room-", ".png").string();
    // Removes a leftover first, so that an old picture cannot satisfy the size check.
    std::remove(options.screenshotFile.c_str());
    EXPECT_EQ(WindowedHost::Run(options), 0);
    EXPECT_EQ(PngSize(options.screenshotFile), std::make_pair(96u, 64u));
    std::remove(options.screenshotFile.c_str());
}

TEST(WindowedHost, RecordsTheWindowsInputForAHeadlessReplay) {
    LaunchOptions options = RoomOptions();
    options.recordFile = ScratchPath("catgame-window-record-", ".json").string();
    std::remove(options.recordFile.c_str());
    EXPECT_EQ(WindowedHost::Run(options), 0);
    std::string error;
    EXPECT_NE(InputScript::Load(options.recordFile, error), nullptr) << error;
    std::remove(options.recordFile.c_str());
}

TEST(WindowedHost, BadFilesAndOptionsEndTheRunWithAMessage) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*change)(LaunchOptions&);
        const char* message;
    };
    const Case cases[] = {
        {"unknown scene", [](LaunchOptions& o) { o.scene = "NoSuchRoom"; }, "NoSuchRoom"},
        {"assets folder", [](LaunchOptions& o) { o.assetsDir = "/no/such/assets"; }, "/no/such/assets"},
        {"screenshot path", [](LaunchOptions& o) { o.screenshotFile = "/no/such/folder/shot.png"; },
         "/no/such/folder/shot.png"},
        {"input file", [](LaunchOptions& o) { o.inputFile = "/no/such/input.json"; }, "/no/such/input.json"},
        {"recording path", [](LaunchOptions& o) { o.recordFile = "/no/such/folder/rec.json"; },
         "/no/such/folder/rec.json"},
    };
    for (const Case& c : cases) {
        LaunchOptions options = RoomOptions();
        c.change(options);
        // Declared inside the loop, so a message logged for an earlier case cannot satisfy a later
        // one.
        Log::Capture log;
        testing::internal::CaptureStderr();
        const int status = WindowedHost::Run(options);
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1) << c.what;
        // Options and files are named on stderr; a scene that cannot be built in the log.
        EXPECT_TRUE(printed.find(c.message) != std::string::npos || log.Contains(LogLevel::Error, c.message))
            << c.what << ": " << printed;
    }
}

TEST(WindowedHost, WithoutOpenGlTheWindowIsRefusedCleanly) {
    // Replaces the offscreen default until the end of the test, when the destructor puts it back.
    const ScopedEnv driver("SDL_VIDEODRIVER", "dummy"); // a video driver with no OpenGL at all
    testing::internal::CaptureStderr();
    const int status = WindowedHost::Run(RoomOptions());
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(printed.find("catgame: "), std::string::npos) << printed;
}

TEST(WindowedHost, WithNoDisplayItSaysSoInOneLineAndSuggestsHeadless) {
    // The offscreen default has to go too, or a window would open without any display.
    const ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    const ScopedEnv x11("DISPLAY", nullptr);
    const ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    const ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    LaunchOptions options = RoomOptions();
    options.logLevel = LogLevel::Warning; // the program's default
    testing::internal::CaptureStderr();
    const int status = WindowedHost::Run(options);
    const std::string printed = testing::internal::GetCapturedStderr();
    // The level is set through a static call and would outlast this test, so it is put to Info
    // before the checks.
    Log::SetLevel(LogLevel::Info);
    EXPECT_EQ(status, 1);
    EXPECT_NE(printed.find("--headless"), std::string::npos) << printed;
    // Counting newlines means the message must end with one, and a single extra line from a
    // library makes the count 2.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1)
        << "one line, nothing from the libraries:\n"
        << printed;
}

} // namespace
} // namespace engine
