#include <string>

#include <gtest/gtest.h>

#include "engine/core/DataFile.h"
#include "engine/math/Vector3.h"

using namespace engine;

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

} // namespace
