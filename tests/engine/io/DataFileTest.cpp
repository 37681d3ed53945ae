/*
 * Checks how DataFile parses JSON text or loads it from disk, reads typed members out of it and
 * reports what is wrong. Parse or Load comes first, then CheckKeys and Read work on the root
 * value, and a failure is kept in the same DataFile as a message and as separate values. The first
 * failure stays, so a caller can read several members and look at the error once. Loading also has
 * limits on the kind and size of file, which InputScript shares.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "engine/core/DataFile.h"
#include "engine/input/InputScript.h"
#include "engine/math/Vector3.h"
#include "tests/fixtures/ScratchPath.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

TEST(DataFile, ReadsMembersAndNamesTheFileAndPlaceOfTheFirstMistake) {
    DataFile file;
    ASSERT_TRUE(file.Parse("{\n  \"speed\": 2.5,\n  \"offset\": [1, 2, 3],\n  \"name\": 4\n}",
                           "materials/Wood.json"));
    const Value& root = file.GetRoot();
    EXPECT_TRUE(file.CheckKeys(root, {"speed", "offset", "name"}, "a material"));

    float speed = 0.0f;
    Vector3 offset;
    float missing = 9.0f;
    EXPECT_TRUE(file.Read(root, "speed", speed, true));
    EXPECT_TRUE(file.Read(root, "offset", offset));
    // An optional member that is absent counts as success and leaves the target as it was, so the
    // caller's 9 stays as the default.
    EXPECT_TRUE(file.Read(root, "absent", missing));
    EXPECT_FLOAT_EQ(speed, 2.5f);
    EXPECT_EQ(offset, (Vector3{1, 2, 3}));
    EXPECT_FLOAT_EQ(missing, 9.0f);
    EXPECT_FALSE(file.HasError());

    std::string name;
    EXPECT_FALSE(file.Read(root, "name", name));
    EXPECT_NE(file.GetError().find("materials/Wood.json:4:11: field name: "), std::string::npos)
        << file.GetError();
    // Later mistakes do not replace the first.
    EXPECT_FALSE(file.Read(root, "colour", name, true));
    EXPECT_NE(file.GetError().find(":4:11:"), std::string::npos) << file.GetError();
}

TEST(DataFile, ReportsUnknownKeysMissingMembersAndBadFiles) {
    DataFile keys;
    ASSERT_TRUE(keys.Parse("{ \"speed\": 1,\n  \"sped\": 2 }", "a.json"));
    EXPECT_FALSE(keys.CheckKeys(keys.GetRoot(), {"speed"}, "a sound"));
    EXPECT_NE(keys.GetError().find("a.json:2:11: unknown key \"sped\" in a sound"), std::string::npos)
        << keys.GetError();

    DataFile required;
    ASSERT_TRUE(required.Parse("{}", "b.json"));
    int count = 0;
    EXPECT_FALSE(required.Read(required.GetRoot(), "count", count, true));
    // A missing member is reported at the start of the object that lacks it, here 1:1.
    EXPECT_NE(required.GetError().find("b.json:1:1: \"count\" is missing"), std::string::npos)
        << required.GetError();

    DataFile broken;
    EXPECT_FALSE(broken.Parse("{\n  \"a\": tru\n}", "c.json"));
    EXPECT_NE(broken.GetError().find("c.json:2:"), std::string::npos) << broken.GetError();

    DataFile missing;
    EXPECT_FALSE(missing.Load("/nonexistent/d.json"));
    EXPECT_NE(missing.GetError().find("/nonexistent/d.json: cannot open"), std::string::npos)
        << missing.GetError();
}

// Opening a FIFO for reading can block until a writer comes, and /dev/zero has no end, so such
// files must be refused before their content is read.
TEST(DataFile, ReadsOnlyRegularFilesOfABoundedSize) {
    const fs::path dir = ScratchPath("datafile-special-");
    // Leftovers have to go first, as mkfifo and create_symlink fail when the name already exists.
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_EQ(mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "zero.json");
    fs::create_directories(dir / "folder.json");
    { std::ofstream big(dir / "big.json", std::ios::binary); }
    // One byte over the limit is the smallest size that must be refused.
    fs::resize_file(dir / "big.json", DataFile::kMaxFileBytes + 1); // sparse: nothing written
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"fifo.json", "not a regular file"},
        {"zero.json", "not a regular file"},
        {"folder.json", "not a regular file"},
        {"big.json", "larger than 16 MiB, too large for a data file"},
        {"missing.json", "cannot open the file"},
    };
    for (const Case& c : cases) {
        const std::string path = (dir / c.name).string();
        DataFile file;
        EXPECT_FALSE(file.Load(path)) << c.name;
        EXPECT_EQ(file.GetError(), path + ": " + c.message) << c.name;
        EXPECT_EQ(file.GetFailure().file, path);
        std::string error;
        // InputScript must give the same message for the same file, so the limits hold for input
        // scripts too.
        EXPECT_EQ(InputScript::Load(path, error), nullptr) << c.name;
        EXPECT_EQ(error, path + ": " + c.message) << c.name;
    }
    fs::remove_all(dir);
}

TEST(DataFile, KeepsThePlaceOfAnErrorAsValues) {
    DataFile file;
    ASSERT_TRUE(file.Parse("{\n  \"speed\": \"fast\"\n}", "materials/Wood.json"));
    float speed = 0.0f;
    EXPECT_FALSE(file.Read(file.GetRoot(), "speed", speed));
    const ReadContext::Failure& failure = file.GetFailure();
    EXPECT_EQ(failure.file, "materials/Wood.json");
    EXPECT_EQ(failure.line, 2);
    // Two spaces, the seven characters of the quoted key, a colon and a space put the value at
    // column 12.
    EXPECT_EQ(failure.column, 12);
    EXPECT_EQ(failure.fieldName, "speed");
    EXPECT_NE(failure.message.find("expected a number"), std::string::npos) << failure.message;

    DataFile broken;
    // A repeated key already fails in Parse, before a member is read. Its place is the second key
    // itself, column 3, and not the value after it.
    EXPECT_FALSE(broken.Parse("{\n  \"a\": 1,\n  \"a\": 2\n}", "x.json"));
    EXPECT_EQ(broken.GetFailure().line, 3);
    EXPECT_EQ(broken.GetFailure().column, 3);
    EXPECT_EQ(broken.GetError(), "x.json:3:3: duplicate key \"a\" (first at line 2, column 3)");
}

TEST(DataFile, ReadsAnObjectOfManyKeys) {
    // Twenty thousand keys: reading is linear in the file's size (this took seconds when each key
    // was looked up among the ones before it).
    std::string text = "{";
    // Builds {"k0": 0, "k1": 1, ...}, with a comma before every key but the first.
    for (int i = 0; i < 20000; ++i)
        text += (i == 0 ? "\"k" : ", \"k") + std::to_string(i) + "\": " + std::to_string(i);
    text += "}";
    DataFile file;
    ASSERT_TRUE(file.Parse(text, "many.json")) << file.GetError();
    EXPECT_EQ(file.GetRoot().Size(), 20000u);
    // Members keep the order of the file. Sorted as text, the last key would be k9999 instead.
    EXPECT_EQ(file.GetRoot().Members().back().first, "k19999");
}

} // namespace
