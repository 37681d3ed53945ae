/*
 * These tests check that saved preferences survive restarts, damaged files, failed writes and
 * sudden kills. A restart is played by ending one Engine and building another on the same data
 * folder: the new one loads prefs.json, sets and gets work in memory, and Save writes the file.
 * Blocks limit each Engine's lifetime so that one has ended before the next loads. A file that
 * cannot be used is renamed with a numbered suffix, and the game starts with no values.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "tests/fixtures/ScratchPath.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PrefsTest : public ::testing::Test {
protected:
    // Clears what an interrupted earlier run may have left. The folder is not created here, so
    // saving also has to work when it does not exist yet.
    void SetUp() override {
        dir = ScratchPath("catgame-prefs-");
        fs::remove_all(dir);
        settings.dataDir = dir.string();
    }
    void TearDown() override { fs::remove_all(dir); }
    void WriteFile(const std::string& text) {
        fs::create_directories(dir);
        // The temporary stream closes at the end of the statement, so the text is fully written
        // before a test builds its Engine.
        std::ofstream(dir / "prefs.json") << text;
    }
    static std::string ReadFile(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
    Settings settings;
};

} // namespace

TEST_F(PrefsTest, SavedValuesSurviveANewEngine) {
    {
        Engine engine(settings);
        EXPECT_FALSE(Prefs::HasKey("TutorialComplete"));
        EXPECT_EQ(Prefs::GetInt("music_on", 1), 1);
        Prefs::SetInt("TutorialComplete", 1);
        Prefs::SetInt("music_on", 0);
        EXPECT_TRUE(Prefs::HasKey("TutorialComplete")) << "reads come from memory at once";
        EXPECT_TRUE(Prefs::Save());
        // Set after the save and expected to be gone later: shutting the engine down does not save
        // by itself.
        Prefs::SetInt("unsaved", 3);
    }
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    Engine engine(settings);
    EXPECT_EQ(Prefs::GetInt("TutorialComplete"), 1);
    EXPECT_EQ(Prefs::GetInt("music_on", 1), 0);
    EXPECT_FALSE(Prefs::HasKey("unsaved"));
    Prefs::DeleteKey("music_on");
    EXPECT_FALSE(Prefs::HasKey("music_on"));
}

TEST_F(PrefsTest, UnreadableFileIsKeptAsideAndReportedOnce) {
    struct Case {
        const char* text;
        const char* what;
    };
    const Case cases[] = {
        {"{\"TutorialComplete\": 1", "not valid JSON"},
        {"[1, 2]", "does not hold an object"},
        {"{\"music_on\": \"yes\"}", "\"music_on\" is not a whole number"},
        {"{\"music_on\": 1.5}", "\"music_on\" is not a whole number"},
        {"{\"music_on\": 99999999999}", "out of range"},
        {"{\"music_on\": 1,\n \"music_on\": 0}", "line 2, column 2: duplicate key \"music_on\""},
        {"{\"\": 1}", "a key cannot be empty"},
        {"{\"music_on\": 1e999}", "number out of range"},
    };
    // Follows the suffix of the file set aside. The folder is kept between cases, so the first bad
    // file becomes corrupt-1, the second corrupt-2, and earlier ones must not be overwritten.
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        WriteFile(c.text);
        Log::Capture capture;
        {
            Engine engine(settings);
            EXPECT_FALSE(Prefs::HasKey("TutorialComplete")) << c.text;
            EXPECT_FALSE(Prefs::HasKey("music_on")) << c.text;
            Prefs::SetInt("sound_on", 1);
            EXPECT_TRUE(Prefs::Save());
        }
        fs::path aside = dir / ("prefs.json.corrupt-" + std::to_string(n));
        EXPECT_TRUE(fs::exists(aside)) << c.text;
        EXPECT_EQ(ReadFile(aside), c.text) << "the bad file is kept as it was";
        // Exactly one error although the engine loaded, saved and shut down, so the same problem
        // is not reported again by Save.
        EXPECT_EQ(capture.Count(LogLevel::Error), 1) << c.text;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, (dir / "prefs.json").string())) << c.text;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.what)) << c.text;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, aside.string())) << c.text;
        Engine again(settings);
        EXPECT_EQ(Prefs::GetInt("sound_on"), 1) << "a good file is written after it";
    }
}

TEST_F(PrefsTest, SaveThatCannotBeWrittenKeepsTheSavedFile) {
    {
        Engine engine(settings);
        Prefs::SetInt("TutorialComplete", 1);
        ASSERT_TRUE(Prefs::Save());
    }
    const std::string saved = ReadFile(dir / "prefs.json");
    // A directory of that name makes opening the temporary file fail. Because Save writes there
    // before touching prefs.json, the saved file must come through unchanged.
    fs::create_directories(dir / "prefs.json.tmp"); // the temporary file cannot be created
    {
        Log::Capture capture;
        Engine engine(settings);
        Prefs::SetInt("reviewRequested", 1);
        EXPECT_FALSE(Prefs::Save());
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "prefs.json.tmp")) << "reported";
        EXPECT_TRUE(Prefs::HasKey("reviewRequested")) << "play goes on with the value in memory";
    }
    EXPECT_EQ(ReadFile(dir / "prefs.json"), saved);
    fs::remove_all(dir / "prefs.json.tmp");
    {
        Engine engine(settings);
        EXPECT_EQ(Prefs::GetInt("TutorialComplete"), 1);
        // The byte 0xff cannot occur in valid UTF-8, so a JSON writer that insists on it would
        // throw for this key.
        Prefs::SetInt("bad\xff key", 2); // not UTF-8: still saved, never thrown out of Save
        EXPECT_TRUE(Prefs::Save());
    }
    Engine engine(settings);
    EXPECT_EQ(Prefs::GetInt("TutorialComplete"), 1);
}

TEST_F(PrefsTest, MemoryOnlyWithoutADataFolder) {
    Settings none;
    Engine engine(none);
    Prefs::SetInt("a", 2);
    // Having no folder is not a failure: Save reports success and the values live as long as the
    // engine.
    EXPECT_TRUE(Prefs::Save());
    EXPECT_EQ(Prefs::GetInt("a"), 2);
    EXPECT_EQ(engine.GetPrefs().GetFilePath(), "");
}

TEST_F(PrefsTest, AKillWhileSavingLeavesAWholeFileThatKeepsEverySavedKey) {
    // A child saves one more key at a time and tells how many it has saved; it is killed at a
    // random moment, many times over, each child going on from the file the last one left.
    std::mt19937 random(7);
    // The count comes from the child through the pipe, sent after Save has returned, so it never
    // claims more than was really saved.
    int saved = 0; // keys k0 .. k<saved-1> were saved before a kill
    for (int round = 0; round < 40; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            Log::SetConsole(false);
            Engine engine(settings);
            // Has no end condition: the child runs until it is killed or a failure makes it exit.
            // In the first round count is absent, reads 0 and starts the keys at k0.
            for (int n = Prefs::GetInt("count");; ++n) {
                Prefs::SetInt("k" + std::to_string(n), n);
                // Saved together with its key, so a whole file holding count = 5 must also hold k0
                // to k4.
                Prefs::SetInt("count", n + 1);
                // _exit leaves without destructors or test teardown; a normal exit path in the
                // child could remove the folder the parent is still using.
                if (!Prefs::Save())
                    _exit(2);
                const int count = n + 1;
                if (write(pipeEnds[1], &count, sizeof count) != sizeof count)
                    _exit(3);
            }
        }
        // The parent must drop its own writing end, or the draining loop below would wait for ever
        // instead of seeing the end of the pipe once the child is dead.
        close(pipeEnds[1]);
        // Wait for the first save of this round, then kill after a random pause.
        int count = 0;
        // Blocks until one save is done, so each round adds at least one key before the kill.
        ASSERT_EQ(read(pipeEnds[0], &count, sizeof count), static_cast<ssize_t>(sizeof count));
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // An exit code of 2 or 3 from a failed save or pipe write would end up here instead of
        // passing for a kill.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << status;
        // Empties the pipe after the child's death; the last number read is the highest count it
        // announced.
        for (int more = 0; read(pipeEnds[0], &more, sizeof more) == static_cast<ssize_t>(sizeof more);)
            count = more;
        close(pipeEnds[0]);
        saved = count;

        Log::Capture capture;
        Engine engine(settings);
        EXPECT_EQ(capture.Count(LogLevel::Error), 0) << "round " << round << ":\n"
                                                     << ReadFile(dir / "prefs.json");
        // The file may be ahead: a kill between the end of Save and the write to the pipe leaves a
        // saved key that was not announced.
        ASSERT_GE(Prefs::GetInt("count"), saved) << "round " << round;
        for (int k = 0; k < saved; ++k)
            ASSERT_EQ(Prefs::GetInt("k" + std::to_string(k), -1), k) << "round " << round;
    }
    // Forty rounds with a single save each would give just 40, so this demands that some kills
    // came after further saves.
    EXPECT_GT(saved, 40);
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
}

TEST_F(PrefsTest, AFileThatIsNotARegularFileIsSetAsideWithoutReadingIt) {
    fs::create_directories(dir);
    // Opening a FIFO to read blocks until a writer appears, so the kind of file has to be checked
    // before it is opened.
    ASSERT_EQ(mkfifo((dir / "prefs.json").c_str(), 0600), 0); // reading it would wait for ever
    Log::Capture capture;
    {
        Engine engine(settings);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "not a regular file"));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, (dir / "prefs.json").string()));
        Prefs::SetInt("music_on", 1);
        EXPECT_TRUE(Prefs::Save());
    }
    EXPECT_TRUE(fs::is_fifo(dir / "prefs.json.corrupt-1")) << "kept as it was";
    Engine again(settings);
    EXPECT_EQ(Prefs::GetInt("music_on"), 1);
}

TEST_F(PrefsTest, AnUnchangedSetIsNotWrittenAgain) {
    {
        Engine first(settings);
        EXPECT_TRUE(Prefs::Save());
        EXPECT_FALSE(fs::exists(dir / "prefs.json")) << "a first start with nothing set writes nothing";
    }
    WriteFile("{\n  \"music_on\": 0\n}\n");
    // Tells a replaced file from an untouched one: Save puts a new file in place, which gets
    // another inode number, while a skipped write keeps the old one. A missing file gives 0.
    const auto inode = [&] {
        struct stat st {};
        return ::stat((dir / "prefs.json").c_str(), &st) == 0 ? st.st_ino : 0;
    };
    const ino_t before = inode();
    Engine engine(settings);
    EXPECT_TRUE(Prefs::Save());
    EXPECT_EQ(inode(), before) << "the same values stay in the same file";

    Prefs::SetInt("music_on", 0);
    EXPECT_TRUE(Prefs::Save());
    EXPECT_EQ(inode(), before) << "writing a value it already holds changes nothing";

    Prefs::SetInt("music_on", 1);
    EXPECT_TRUE(Prefs::Save());
    EXPECT_NE(inode(), before);
    EXPECT_NE(ReadFile(dir / "prefs.json").find("\"music_on\": 1"), std::string::npos);

    // The values still equal those last saved, so comparing values alone would skip the write;
    // Save must also notice that the file is gone.
    fs::remove(dir / "prefs.json");
    EXPECT_TRUE(Prefs::Save());
    EXPECT_TRUE(fs::exists(dir / "prefs.json")) << "a file removed behind the game's back is written again";
}
