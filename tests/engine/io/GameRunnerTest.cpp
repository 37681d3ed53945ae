#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "IoTestFiles.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/io/GameRunner.h"

using namespace engine;

namespace {

/// Options of a short headless run of the io test project, with its own data folder.
class GameRunnerTest : public ::testing::Test {
protected:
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
    scratch.Write("project.json", "{ \"buildScenes\": [\"Good\"], ");
    scratch.Write("blocker", "a file where the data folder should go");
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
    const std::string recorded = ReadText(options.recordFile);
    EXPECT_NE(recorded.find("catgame-input"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("100"), std::string::npos) << recorded;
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
    for (const Case& c : cases) {
        options.inputFile = c.input;
        options.scene = c.scene;
        ::testing::internal::CaptureStderr();
        const int status = GameRunner::Run(options);
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1) << c.input << c.scene;
        EXPECT_NE(printed.find(c.expected), std::string::npos) << printed;
    }
}

} // namespace
