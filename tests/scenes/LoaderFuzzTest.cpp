// Every loader of the game's files is fed a table of broken copies of real files: truncated,
// flipped bytes, wrong types, huge and non-finite numbers, deep nesting, missing fields, broken
// references, self-including prefabs and paths leaving the assets folder. Each copy gives a clean
// load or one clear error naming the file; never a crash, a hang or a sanitizer report.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/core/Value.h"
#include "engine/input/InputScript.h"
#include "engine/io/ProjectSettings.h"
#include "engine/render/Material.h"
#include "engine/timeline/TimelineAsset.h"
#include "tests/fixtures/GameTest.h"
#include "tests/fixtures/ScratchPath.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Mutations turns a valid text into a list of named broken copies, first by cutting, flipping and
// inserting in the raw text, then by rebuilding the parsed tree with one node changed. Scene and
// prefab copies are written into a scratch copy of the assets and loaded through SceneManager,
// while most other kinds go to their parsers as strings. Those results end in ExpectCleanOrNamed,
// which accepts a load as well as a refusal. Preferences are judged by what they log and keep on
// disk.
struct Mutant {
    std::string name;
    std::string text;
};

// Binary mode keeps every byte as it is, which the comparison with the kept-aside preference file
// relies on. A file that cannot be opened reads as an empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream closes on return, so the text is handed over before a loader opens the file. The
// parent folder must already exist.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

/// Replacements for one node of a parsed file, cycled through the nodes picked.
enum class Change { Remove, WrongType, Huge, NegativeHuge, Negative, Zero, Empty, Outside, Missing, Count };

// WrongType depends on the node: a string becomes 7, a number becomes "seven", an array becomes an
// object, and everything else becomes an array. The other changes ignore what the node was.
Value Replacement(const Value& node, Change change) {
    switch (change) {
    case Change::WrongType:
        if (node.IsString())
            return Value(7);
        if (node.IsNumber())
            return Value("seven");
        if (node.IsArray())
            return Value::Object();
        return Value::Array();
    // 3e38 still fits a float but overflows once it is scaled up a little, while -1e300 fits only
    // a double and is out of range when narrowed.
    case Change::Huge:
        return Value(3e38);
    case Change::NegativeHuge:
        return Value(-1e300);
    case Change::Negative:
        return Value(-1);
    case Change::Zero:
        return Value(0);
    case Change::Empty:
        return Value("");
    case Change::Outside:
        return Value("../../../../etc/passwd");
    case Change::Missing:
        return Value("Nowhere/Missing");
    // Rebuild handles Remove itself by leaving the node out, and Count is only the number of
    // changes, so neither is expected here; both would give a default value.
    case Change::Remove:
    case Change::Count:
        break;
    }
    return Value();
}

/// A copy of `v` with node number `target` (pre-order) changed; `index` counts the nodes seen.
Value Rebuild(const Value& v, int& index, int target, Change change) {
    // The number is taken before the children are visited, which makes the order pre-order. A
    // replaced node is not descended into, but later nodes still get numbers above the target, so
    // at most one node changes.
    const int mine = index++;
    if (mine == target && change != Change::Remove)
        return Replacement(v, change);
    if (v.IsArray()) {
        Value out = Value::Array();
        for (const Value& item : v.Items()) {
            // This is decided before the recursive call, which moves index on. For [10, 20, 30]
            // and target 2, the array is node 0 and 10 is node 1; index is 2 just before 20, so
            // the result is [10, 30].
            const bool removed = index == target && change == Change::Remove;
            Value copy = Rebuild(item, index, target, change);
            if (!removed)
                out.Append(std::move(copy));
        }
        return out;
    }
    if (v.IsObject()) {
        Value out = Value::Object();
        for (const auto& [key, member] : v.Members()) {
            const bool removed = index == target && change == Change::Remove;
            Value copy = Rebuild(member, index, target, change);
            if (!removed)
                out.AppendMember(key, std::move(copy));
        }
        return out;
    }
    return v;
}

// Must count the same nodes that Rebuild numbers, since targets are drawn from this total. {"a":
// [1, 2]} gives 4: the object, the array and two numbers, numbered 0 to 3.
int CountNodes(const Value& v) {
    int n = 1;
    for (const Value& item : v.Items())
        n += CountNodes(item);
    for (const auto& [key, member] : v.Members())
        n += CountNodes(member);
    return n;
}

/// The table of broken copies of `text`, the same for the same seed.
std::vector<Mutant> Mutations(const std::string& text, unsigned seed, int treeChanges) {
    std::vector<Mutant> out;
    std::mt19937 random(seed);
    // A text of 100 bytes is cut to 0, 25, 50 and 99. Losing only the last byte can leave a valid
    // file, for example when that byte is a newline.
    for (std::size_t cut : {std::size_t{0}, text.size() / 4, text.size() / 2, text.size() - 1})
        out.push_back({"truncated at " + std::to_string(cut), text.substr(0, cut)});
    for (int i = 0; i < 6 && !text.empty(); ++i) {
        std::string flipped = text;
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(random);
        // With six rounds only bits 0 to 5 are flipped, so an ASCII byte stays ASCII, though it
        // may turn into a control character.
        flipped[at] = static_cast<char>(flipped[at] ^ (1 << (i % 8)));
        out.push_back({"byte " + std::to_string(at) + " flipped", flipped});
    }
    for (const char* number : {"1e309", "-1e309", "123456789012345678901234567890"}) {
        // The search starts a third of the way in, and the number goes in front of the digit
        // found: a lone 7 becomes 1e3097, well formed but beyond a double. Without a digit from
        // there on, no such copy is made.
        const std::size_t digit = text.find_first_of("0123456789", text.size() / 3);
        if (digit != std::string::npos) {
            std::string huge = text;
            huge.insert(digit, number);
            out.push_back({std::string("number ") + number + " inserted", huge});
        }
    }
    // The brackets are balanced, so this copy stays well formed and a loader that accepts the
    // depth still meets an array at the root. The next one never closes, and would exhaust the
    // stack of a recursive parser that sets no depth limit.
    out.push_back({"nested 300 deep", std::string(300, '[') + text + std::string(300, ']')});
    out.push_back({"nested 100000 deep", std::string(100000, '[')});
    std::string error;
    const std::optional<Value> root = Value::Parse(text, &error);
    // A text that does not parse has no tree to change, so it gets only the textual copies above.
    if (!root)
        return out;
    const int nodes = CountNodes(*root);
    for (int i = 0; i < treeChanges; ++i) {
        // Counting from 1 spares the root. When the root is the only node, the target 1 matches
        // nothing and the copy differs at most in layout.
        const int target = std::uniform_int_distribution<int>(1, std::max(1, nodes - 1))(random);
        // There are nine changes, so 24 rounds use each at least twice, and the 16 rounds for
        // asset files still reach all of them.
        const auto change = static_cast<Change>(i % static_cast<int>(Change::Count));
        int index = 0;
        out.push_back(
            {"node " + std::to_string(target) + " change " + std::to_string(static_cast<int>(change)),
             Rebuild(*root, index, target, change).Dump(2)});
    }
    return out;
}

/// A failed load says so in one line that names the file.
void ExpectCleanOrNamed(bool loaded, const std::string& error, const std::string& file, const Mutant& m) {
    // Many copies remain valid, such as one with a flipped letter in a free text, so a successful
    // load is no failure here.
    if (loaded)
        return;
    EXPECT_NE(error.find(file), std::string::npos) << m.name << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << m.name << ": " << error;
}

/// The game's assets copied to a scratch folder, so scenes and prefabs can be broken on disk.
class LoaderFuzzTest : public GameTest {
protected:
    // The game reads from the scratch folder, so the tests can overwrite files there without
    // touching the real assets.
    Settings MakeSettings() override {
        Settings settings = GameTest::MakeSettings();
        settings.assetsDir = Copy().string();
        return settings;
    }
    void TearDown() override {
        // The game is shut down before its assets folder is removed. With the error code, a folder
        // that cannot be deleted does not throw out of the teardown.
        GameTest::TearDown();
        std::error_code ec;
        fs::remove_all(Copy(), ec);
    }
    static fs::path Copy() {
        const fs::path dir = ScratchPath("catgame-fuzz-");
        // The project file marks a finished copy: the first call copies everything, and later
        // calls, one or more for each mutant, only return the path.
        if (!fs::exists(dir / "project.json")) {
            fs::create_directories(dir);
            fs::copy(AssetsDir(), dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
        return dir;
    }
    static fs::path Asset(const std::string& relative) { return fs::path(AssetsDir()) / relative; }

    /// Loads every mutant of `relative` (written over its copy), then puts the file back.
    void LoadEachMutant(const std::string& relative, const std::string& scene, unsigned seed) {
        // Read from the real assets rather than the scratch copy, so the mutants always start from
        // an intact file.
        const std::string original = ReadText(Asset(relative));
        int refused = 0;
        for (const Mutant& m : Mutations(original, seed, 24)) {
            WriteText(Copy() / relative, m.text);
            std::string error;
            const bool loaded = SceneManager::LoadSceneNow(scene, &error);
            ExpectCleanOrNamed(loaded, error, relative, m);
            refused += loaded ? 0 : 1;
        }
        // Guards against an empty success: if the loader read some other file or a cached one,
        // every mutant would load and nothing would be tested. There are at most 39 mutants: 4
        // cuts, 6 flips, 3 numbers, 2 nestings and 24 tree changes.
        EXPECT_GT(refused, 10) << relative << ": the broken copies are the ones loaded";
        // Later calls load from the same folder, and TestRoom also serves the prefab rounds, so
        // the file must be whole again. The load that follows shows that the refusals left nothing
        // behind that spoils a good file.
        WriteText(Copy() / relative, original);
        std::string error;
        EXPECT_TRUE(SceneManager::LoadSceneNow(scene, &error)) << error;
    }
};

TEST_F(LoaderFuzzTest, BrokenScenesAndPrefabsLoadCleanlyOrNameTheirFile) {
    unsigned seed = 1;
    for (const char* scene : {"TestRoom", "TestScene", "StoryScene"})
        LoadEachMutant(std::string("scenes/") + scene + ".json", scene, seed++);
    // A prefab is reached through a scene that uses it, yet the error must name the prefab's file,
    // not the scene's.
    LoadEachMutant("prefabs/PlayerCat.json", "TestRoom", seed++);
    LoadEachMutant("prefabs/PlayInterface.json", "TestRoom", seed++);

    // References that go round or out of the assets folder.
    struct Case {
        const char* prefab;
        const char* scene;
        const char* expected;
    };
    const Case cases[] = {
        {R"({ "name": "Loop", "children": [{ "prefab": "Loop" }] })",
         R"({ "objects": [{ "prefab": "Loop" }] })", "prefab cycle"},
        {R"({ "name": "Loop" })", R"({ "objects": [{ "prefab": "../scenes/TestRoom" }] })",
         "not a prefab name"},
        {R"({ "name": "Loop" })", R"({ "objects": [{ "prefab": "/etc/passwd" }] })", "not a prefab name"},
        {R"({ "name": "Loop" })", R"({ "objects": [{ "prefab": "Nowhere" }] })", "Nowhere"},
    };
    // Unlike the mutants, every one of these must be refused, and for the expected reason. Both
    // files are rewritten for each case, so no case sees the prefab of the one before.
    for (const Case& c : cases) {
        WriteText(Copy() / "prefabs/Loop.json", c.prefab);
        WriteText(Copy() / "scenes/Fuzz.json", c.scene);
        std::string error;
        EXPECT_FALSE(SceneManager::LoadSceneNow("Fuzz", &error)) << c.scene;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_NE(error.find(".json"), std::string::npos) << error;
    }
}

TEST_F(LoaderFuzzTest, BrokenAssetFilesLoadCleanlyOrNameTheirFile) {
    // Each kind of file with its parser; the file name is what its errors must carry.
    using Parser = std::function<bool(const std::string& text, const std::string& file, std::string& error)>;
    struct Kind {
        std::string folder;
        Parser parse;
    };
    const std::vector<Kind> kinds = {
        {"animators",
         [](const std::string& text, const std::string& file, std::string& error) {
             return AnimatorController::Parse(text, file, error) != nullptr;
         }},
        {"materials", [](const std::string& text, const std::string& file,
                         std::string& error) { return Material::Parse(text, file, error) != nullptr; }},
        {"sounds", [](const std::string& text, const std::string& file,
                      std::string& error) { return AudioClip::Parse(text, file, error) != nullptr; }},
    };
    unsigned seed = 100;
    for (const Kind& kind : kinds) {
        for (const auto& entry : fs::directory_iterator(Asset(kind.folder))) {
            // The parsers receive the text directly; this name is passed along so that their
            // errors can carry it.
            const std::string file = kind.folder + "/" + entry.path().filename().string();
            for (const Mutant& m : Mutations(ReadText(entry.path()), seed++, 16)) {
                std::string error;
                ExpectCleanOrNamed(kind.parse(m.text, file, error), error, file, m);
            }
        }
    }
}

TEST_F(LoaderFuzzTest, BrokenProjectTimelineInputAndPreferenceFilesLoadCleanlyOrNameTheirFile) {
    for (const Mutant& m : Mutations(ReadText(Asset("project.json")), 200, 40)) {
        // Fresh settings for each mutant keep values from an earlier parse out of the next one.
        Settings settings;
        std::string error;
        ExpectCleanOrNamed(ProjectSettings::Parse(m.text, "project.json", settings, error), error,
                           "project.json", m);
    }

    const std::string timeline = R"({ "duration": 12, "tracks": [
        { "name": "Santa", "type": "activation", "ranges": [{ "start": 0, "end": 5 }], "postPlayback": "leaveAsIs" },
        { "name": "Sleigh", "type": "transform", "space": "world",
          "keys": [{ "time": 0, "position": [0, 10, 0] }, { "time": 4, "position": [0, 0, 0], "rotation": [0, 90, 0] }] },
        { "name": "Music", "type": "audio", "cues": [{ "time": 0, "clip": "sounds/bookThud1", "volume": 1 }] },
        { "name": "Ui", "type": "signal", "signals": [{ "time": 10, "method": "ActivateUI" }] } ] })";
    // Knows a single clip and refuses any other name with an error that mentions no file. A mutant
    // that changes the clip's name therefore tests that the timeline parser adds its own file name
    // to an error from the loader.
    const TimelineAsset::ClipLoader clips = [](const std::string& name, std::string& error) {
        std::shared_ptr<AudioClip> clip =
            name == "sounds/bookThud1" ? std::make_shared<AudioClip>() : nullptr;
        if (clip == nullptr)
            error = "no clip \"" + name + "\"";
        return clip;
    };
    for (const Mutant& m : Mutations(timeline, 300, 40)) {
        std::string error;
        ExpectCleanOrNamed(TimelineAsset::Parse(m.text, "timelines/Drop.json", clips, error) != nullptr,
                           error, "timelines/Drop.json", m);
    }

    // A hand-written script and a recording with its frame times.
    const std::string script =
        ReadText(fs::path(AssetsDir()).parent_path() / "tests/scenes/StoryKnockPot.json");
    std::vector<InputScript::Entry> entries = {{0, InputEvent::FingerDown(0, {100, 200})},
                                               {3, InputEvent::FingerMove(0, {120, 210})},
                                               {5, InputEvent::FingerUp(0, {120, 210})},
                                               {9, InputEvent::KeyDown(KeyCode::R)}};
    const std::string recording = InputScript::Serialize(entries, {{0, 0.016f}, {4, 0.1f}});
    unsigned seed = 400;
    for (const std::string& text : {script, recording}) {
        for (const Mutant& m : Mutations(text, seed++, 40)) {
            std::string error;
            ExpectCleanOrNamed(InputScript::Parse(m.text, "moves.json", error) != nullptr, error,
                               "moves.json", m);
        }
    }

    // Preferences: a broken file is reported naming it, and kept aside, never lost.
    const fs::path data = Copy() / "data";
    for (const Mutant& m : Mutations(R"({ "TutorialComplete": 1, "music_on": 0, "catches": 12 })", 500, 20)) {
        // The folder starts empty for each mutant because the check below expects the kept file to
        // be number 1, and one left from an earlier round could be mistaken for it.
        fs::remove_all(data);
        fs::create_directories(data);
        WriteText(data / "prefs.json", m.text);
        // The capture must exist before Prefs is constructed, since the constructor reads the file
        // and reports trouble to the log rather than through an error string.
        Log::Capture capture;
        Prefs prefs(data.string());
        // Without a logged error the copy was read as valid preferences, so there is no kept file
        // to look for.
        if (capture.Count(LogLevel::Error) == 0)
            continue;
        EXPECT_EQ(capture.Count(LogLevel::Error), 1) << m.name;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, (data / "prefs.json").string())) << m.name;
        EXPECT_EQ(ReadText(data / "prefs.json.corrupt-1"), m.text) << m.name;
    }
}

} // namespace
