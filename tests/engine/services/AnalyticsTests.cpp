/*
 * Checks analytics calls in two ways: through a recorder that keeps them in memory when no data
 * folder is set, and through the line files written when there is one. The service calls are
 * static and reach the backend of the current Engine, so each test builds its Engine first.
 * Service A's lines reach the file at once, while service B's wait for a flush or for the engine's
 * end. The file tests work in a scratch folder and read the lines back with the engine's own Value
 * parser.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <iterator>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/services/Analytics.h"
#include "engine/services/AnalyticsRecorder.h"
#include "engine/services/AnalyticsServiceA.h"
#include "engine/services/AnalyticsServiceB.h"
#include "engine/services/LocalAnalyticsBackend.h"
#include "tests/fixtures/ScratchPath.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A missing file gives an empty list, since the stream just fails to open. A last line without its
// newline is returned like the others, so this cannot tell whether a file ends whole.
std::vector<std::string> ReadLines(const fs::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Uses EXPECT because the ASSERT macros return nothing and cannot stand in a function with a
// result. On bad text the test is marked failed and gets a default Value. Called for its check
// alone, it proves that a line is whole JSON.
Value ParseLine(const std::string& line) {
    std::string error;
    std::optional<Value> value = Value::Parse(line, &error);
    EXPECT_TRUE(value.has_value()) << error << " in " << line;
    return value.value_or(Value());
}

// A fresh data folder per test, removed afterwards.
class AnalyticsFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = ScratchPath("analytics-");
        // The files are appended to, so lines left by a run that never reached TearDown would
        // spoil the counts.
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
    }
    void TearDown() override {
        std::error_code ec;
        // With an error code the removal does not throw, so a folder that cannot be deleted does
        // not fail the test.
        fs::remove_all(dataDir, ec);
    }
    Settings WithDataDir() const {
        Settings settings;
        // A set data folder is what makes the engine write files; without one it uses the
        // recorder.
        settings.dataDir = dataDir.string();
        return settings;
    }
    fs::path FileA() const { return dataDir / LocalAnalyticsBackend::kServiceAFile; }
    fs::path FileB() const { return dataDir / LocalAnalyticsBackend::kServiceBFile; }

    fs::path dataDir;
};

// Sends the same event to both services and flushes B: three recorded calls, or one line in each
// file.
void SendActionObjectReport() {
    AnalyticsServiceA::CustomEvent("ActionObject", {{"FlowerPot", "FlowerPot"}});
    AnalyticsServiceB::Event("ActionObject", {{"FlowerPot", "FlowerPot"}});
    AnalyticsServiceB::FlushEvents();
}

} // namespace

TEST(AnalyticsTest, WithoutADataFolderTheRecorderKeepsEveryCallInOrder) {
    Engine engine;
    AnalyticsRecorder* recorder = Analytics::Get().GetRecorder();
    ASSERT_NE(recorder, nullptr);

    SendActionObjectReport();
    AnalyticsServiceA::CustomEvent("HintUsed");

    // Events are described by service letter and event name, starts and flushes by the word for
    // the call.
    EXPECT_EQ(recorder->Describe(),
              (std::vector<std::string>{"A:ActionObject", "B:ActionObject", "B:flush", "A:HintUsed"}));
    const AnalyticsEvent& a = recorder->GetCalls()[0];
    EXPECT_EQ(a.service, AnalyticsService::A);
    EXPECT_EQ(a.call, AnalyticsCall::CustomEvent);
    EXPECT_EQ(a.parameters, (std::map<std::string, std::string>{{"FlowerPot", "FlowerPot"}}));
    EXPECT_TRUE(recorder->GetCalls()[3].parameters.empty());
    // With a name only that event is counted; without one every call of the kind is, so A's two
    // different events give 2 below.
    EXPECT_EQ(recorder->Count(AnalyticsService::B, AnalyticsCall::Event, "ActionObject"), 1);
    EXPECT_EQ(recorder->Count(AnalyticsService::A, AnalyticsCall::CustomEvent), 2);
}

TEST(AnalyticsTest, ServiceAStartsOnceAndTakesEventsBeforeItsStart) {
    Engine engine;
    AnalyticsRecorder* recorder = Analytics::Get().GetRecorder();
    ASSERT_NE(recorder, nullptr);

    // An early event is kept in its place ahead of the start, and does not start the service by
    // itself.
    AnalyticsServiceA::CustomEvent("StartStoryScene");
    EXPECT_FALSE(AnalyticsServiceA::IsStarted());
    AnalyticsServiceA::Start();
    // The second call must leave no record, so only one "A:start" is expected.
    AnalyticsServiceA::Start();

    EXPECT_TRUE(AnalyticsServiceA::IsStarted());
    EXPECT_EQ(recorder->Describe(), (std::vector<std::string>{"A:StartStoryScene", "A:start"}));
}

TEST(AnalyticsTest, CallsCarryTheFrameClock) {
    Engine engine;
    // Three steps of 0.5 s put the clock at 1.5 s and the frame at 3.
    for (int i = 0; i < 3; ++i)
        engine.Step(0.5f);
    AnalyticsServiceB::Event("HintUsed");
    const AnalyticsEvent& event = Analytics::Get().GetRecorder()->GetCalls().at(0);
    EXPECT_FLOAT_EQ(event.time, 1.5f);
    EXPECT_EQ(event.frame, 3);
}

TEST(AnalyticsTest, TheFactoryChoosesTheBackEndOfItsOwnEngineOnly) {
    Settings settings;
    const fs::path neverWritten = ScratchPath("analytics-never-written-");
    settings.dataDir = neverWritten.string();
    {
        Engine engine(settings);
        // Set before this engine's first event, so nothing goes to the folder named in the
        // settings.
        Analytics::SetBackendFactory([](const Settings&) { return std::make_unique<AnalyticsRecorder>(); });
        EXPECT_NE(Analytics::Get().GetRecorder(), nullptr);
        AnalyticsServiceA::CustomEvent("HintUsed");
    }
    // Checked after the engine has ended, because its end is also a time when held lines are
    // written.
    EXPECT_FALSE(fs::exists(neverWritten));
    // A fresh engine is a fresh world: no factory, so the settings' data folder is used.
    settings.dataDir = ScratchPath("analytics-fresh-engine-").string();
    Engine fresh(settings);
    // No recorder means that the file backend was chosen, so the first engine's factory did not
    // carry over.
    EXPECT_EQ(Analytics::Get().GetRecorder(), nullptr);
}

TEST_F(AnalyticsFilesTest, ServiceALinesAreWrittenAtOnceServiceBLinesAtTheFlush) {
    Engine engine(WithDataDir());
    ASSERT_EQ(Analytics::Get().GetRecorder(), nullptr);

    AnalyticsServiceA::CustomEvent("ActionObject", {{"FlowerPot", "FlowerPot"}});
    AnalyticsServiceB::Event("ActionObject", {{"FlowerPot", "FlowerPot"}});
    AnalyticsServiceB::Event("HintUsed");
    // Read while the engine is still running: A's line must already be in the file, not held until
    // the end.
    ASSERT_EQ(ReadLines(FileA()).size(), 1u);
    EXPECT_TRUE(ReadLines(FileB()).empty());

    AnalyticsServiceB::FlushEvents();
    // The flush writes everything B holds in the order of the calls, so index 0 is ActionObject
    // and index 1 is HintUsed.
    const std::vector<std::string> linesB = ReadLines(FileB());
    ASSERT_EQ(linesB.size(), 2u);

    const Value a = ParseLine(ReadLines(FileA())[0]);
    EXPECT_EQ(a.Find("call")->AsString(), "customEvent");
    EXPECT_EQ(a.Find("name")->AsString(), "ActionObject");
    EXPECT_EQ(a.Find("parameters")->Find("FlowerPot")->AsString(), "FlowerPot");
    const Value b0 = ParseLine(linesB[0]);
    EXPECT_EQ(b0.Find("call")->AsString(), "event");
    EXPECT_EQ(b0.Find("parameters")->Find("FlowerPot")->AsString(), "FlowerPot");
    const Value b1 = ParseLine(linesB[1]);
    EXPECT_EQ(b1.Find("name")->AsString(), "HintUsed");
    // An event without parameters has no such key at all, rather than an empty object.
    EXPECT_EQ(b1.Find("parameters"), nullptr);
}

TEST_F(AnalyticsFilesTest, LinesAreAppendedAcrossRunsAndUnflushedOnesWrittenAtTheEnd) {
    {
        // Each block is one run of the program; leaving it destroys the Engine, which writes what
        // B still holds.
        Engine engine(WithDataDir());
        SendActionObjectReport();
    }
    {
        Engine engine(WithDataDir());
        AnalyticsServiceA::CustomEvent("HintUsed");
        AnalyticsServiceB::Event("HintUsed");
        // The single line is from the first run; the HintUsed just sent is still waiting in
        // memory.
        EXPECT_EQ(ReadLines(FileB()).size(), 1u);
    }
    EXPECT_EQ(ReadLines(FileA()).size(), 2u);
    const std::vector<std::string> linesB = ReadLines(FileB());
    ASSERT_EQ(linesB.size(), 2u);
    EXPECT_EQ(ParseLine(linesB[1]).Find("name")->AsString(), "HintUsed");
}

TEST_F(AnalyticsFilesTest, APartialLastLineIsSetAsideAndTheNextLinesAreWhole) {
    {
        // The file as a run stopped in mid-write would leave it: one whole line, then a piece with
        // no newline. Appending straight after that piece would glue the next event to it and ruin
        // both.
        std::ofstream torn(FileA(), std::ios::binary);
        torn << "{\"call\":\"start\",\"time\":0,\"frame\":0}\n{\"call\":\"customEv";
    }
    // Must exist before the Engine, or a warning given while the file is opened would be missed.
    Log::Capture capture;
    {
        Engine engine(WithDataDir());
        AnalyticsServiceA::CustomEvent("HintUsed");
    }
    const std::vector<std::string> lines = ReadLines(FileA());
    ASSERT_GE(lines.size(), 2u);
    for (const std::string& line : lines)
        ParseLine(line);
    EXPECT_EQ(ParseLine(lines.back()).Find("name")->AsString(), "HintUsed");
    // The piece is moved unchanged to a file with the full name plus ".torn", so nothing is lost
    // and the main file holds only whole lines.
    EXPECT_EQ(ReadLines(FileA().string() + ".torn"), (std::vector<std::string>{"{\"call\":\"customEv"}));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, ".torn"));
}

TEST_F(AnalyticsFilesTest, AFileThatFillsUpKeepsOnlyWholeLinesAndSaysSoOnce) {
    // A child process whose files may not grow past 300 bytes, as on a full disk.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal ends the process at the first write past the limit. Ignored, it
        // lets the write fail with an error that the backend can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{300, 300};
        setrlimit(RLIMIT_FSIZE, &limit);
        Log::Capture capture;
        {
            Engine engine(WithDataDir());
            // The words customEvent and HintUsed alone are 19 bytes, so 20 lines need at least 380
            // and must run into the limit of 300.
            for (int i = 0; i < 20; ++i)
                AnalyticsServiceA::CustomEvent("HintUsed", {{"n", std::to_string(i)}});
        }
        // Counted after the inner block, so errors from the engine's end are included. _exit skips
        // the exit handlers and stream flushing copied from the parent, which would otherwise run
        // twice. Code 3 stands for any count other than one.
        _exit(capture.Count(LogLevel::Error) == 1 ? 0 : 3);
    }
    int status = 0;
    // The file may be read only after the child has finished with it.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "one error reported, status " << status;
    // Read as raw bytes, because reading by lines would hide whether the last newline is there.
    std::ifstream in(FileA(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    EXPECT_LE(text.size(), 300u);
    EXPECT_EQ(text.back(), '\n') << text;
    for (const std::string& line : ReadLines(FileA()))
        ParseLine(line);
}

TEST_F(AnalyticsFilesTest, TextIsEscapedSoEveryLineStaysOneJsonValue) {
    Engine engine(WithDataDir());
    // The newline matters most: unescaped, it would split one event over two lines. The text
    // serves as name, key and value, so all three places have to escape it.
    const std::string awkward = "quote \" backslash \\ newline \n tab \t ёж";
    AnalyticsServiceA::CustomEvent(awkward, {{awkward, awkward}});
    const std::vector<std::string> lines = ReadLines(FileA());
    ASSERT_EQ(lines.size(), 1u);
    const Value line = ParseLine(lines[0]);
    EXPECT_EQ(line.Find("name")->AsString(), awkward);
    EXPECT_EQ(line.Find("parameters")->Find(awkward)->AsString(), awkward);
}

TEST_F(AnalyticsFilesTest, AdEventAndRevenueRecordKeepEveryField) {
    Engine engine(WithDataDir());
    AnalyticsServiceA::AdEvent(AnalyticsAdType::Banner, "NetworkOne", "banner-unit", 0.25);
    AdRevenueRecord record;
    // 0.25 is exact in binary, so it comes back from the text unchanged.
    record.revenue = 0.25;
    record.adType = RevenueAdType::Interstitial;
    record.networkName = "NetworkOne";
    record.adUnitId = "inter-unit";
    AnalyticsServiceB::AdRevenue(record);
    AnalyticsServiceB::FlushEvents();

    const Value ad = ParseLine(ReadLines(FileA()).at(0));
    EXPECT_EQ(ad.Find("call")->AsString(), "adEvent");
    EXPECT_EQ(ad.Find("adType")->AsString(), "Banner");
    // The type is written both as its name and as its number. The two services use separate enums,
    // so a number has meaning only together with its own service.
    EXPECT_EQ(ad.Find("adTypeValue")->AsNumber(), 2);
    EXPECT_EQ(ad.Find("provider")->AsString(), "NetworkOne");
    EXPECT_EQ(ad.Find("adUnit")->AsString(), "banner-unit");
    EXPECT_DOUBLE_EQ(ad.Find("revenue")->AsNumber(), 0.25);

    const Value revenue = ParseLine(ReadLines(FileB()).at(0));
    EXPECT_EQ(revenue.Find("call")->AsString(), "adRevenue");
    // The test sets no currency, so this value is filled in for it.
    EXPECT_EQ(revenue.Find("currency")->AsString(), "USD");
    EXPECT_EQ(revenue.Find("adType")->AsString(), "Interstitial");
    EXPECT_EQ(revenue.Find("adTypeValue")->AsNumber(), 3);
    EXPECT_EQ(revenue.Find("adUnitId")->AsString(), "inter-unit");
    // Text fields left unset still get their keys in the line, unlike the parameters of an event
    // that has none.
    for (const char* key : {"adUnitName", "placementId", "placementName", "precision", "payload"}) {
        ASSERT_NE(revenue.Find(key), nullptr) << key;
        EXPECT_EQ(revenue.Find(key)->AsString(), "") << key;
    }
}

TEST_F(AnalyticsFilesTest, AFolderThatCannotBeWrittenIsReportedOnceAndTheLinesWaitForIt) {
    Log::Capture log;
    // The error is expected here, so it is kept off the console; this is a global switch, turned
    // back on at the end.
    Log::SetConsole(false);
    const fs::path missing = dataDir / "not-yet";
    Settings settings;
    settings.dataDir = missing.string();
    {
        Engine engine(settings);
        AnalyticsServiceA::CustomEvent("One");
        AnalyticsServiceA::CustomEvent("Two");
        // Two events failed to reach the file, but the failure is reported once, not per event.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, LocalAnalyticsBackend::kServiceAFile));

        fs::create_directories(missing);
        // The next event tries the file again and brings the held ones along, so One, Two and
        // Three make 3 lines.
        AnalyticsServiceA::CustomEvent("Three");
        EXPECT_EQ(ReadLines(missing / LocalAnalyticsBackend::kServiceAFile).size(), 3u);
    }
    Log::SetConsole(true);
}
