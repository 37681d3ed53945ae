/*
 * Checks how a project.json becomes a Settings object, from the repository's real file, from text
 * that uses many of the keys, and from a table of faulty texts. Load finds the file in an assets
 * folder, while Parse takes the text and the name to show in messages. Values the text leaves out
 * keep the defaults of Settings. A failed Parse must name the place and the reason and leave the
 * caller's settings as they were, which the table's test checks for every row.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "IoTestFiles.h"
#include "engine/io/ProjectSettings.h"

using namespace engine;

namespace {

// This reads the project's own file, so a change to its tags, layers, physics or screen values may
// need a change here too.
TEST(ProjectSettings, ReadsTheProjectsFile) {
    Settings settings;
    std::string error;
    const std::string assets = (iotest::SourceDir() / "assets").string();
    ASSERT_TRUE(ProjectSettings::Load(assets, settings, error)) << error;
    EXPECT_EQ(settings.assetsDir, assets);
    ASSERT_FALSE(settings.buildScenes.empty());
    // Looks for the scene anywhere in the list, so the build order may change freely.
    EXPECT_NE(std::find(settings.buildScenes.begin(), settings.buildScenes.end(), "TestScene"),
              settings.buildScenes.end());
    for (const char* tag : {"Untagged", "MainCamera", "GrannyHead", "Granny", "RockingChair", "FishBlow",
                            "BoxDropTrigger", "Player"}) {
        EXPECT_NE(std::find(settings.tags.begin(), settings.tags.end(), tag), settings.tags.end()) << tag;
    }
    for (const char* layer : {"Default", "Ignore Raycast", "UI", "Player", "Ground"}) {
        // NameToLayer gives the layer's index, or -1 for a name it does not know, so 0 or more
        // means the layer exists.
        EXPECT_GE(settings.NameToLayer(layer), 0) << layer;
    }
    EXPECT_EQ(settings.NameToLayer("Default"), 0);
    EXPECT_FLOAT_EQ(settings.fixedDeltaTime, 0.02f);
    EXPECT_FLOAT_EQ(settings.gravity.y, -9.81f);
    EXPECT_FALSE(settings.queriesHitTriggers);
    EXPECT_EQ(settings.screenWidth, 1280);
    EXPECT_EQ(settings.screenHeight, 720);
}

TEST(ProjectSettings, ReadsLayerCollisionsAndAlwaysHasUntagged) {
    Settings settings;
    std::string error;
    ASSERT_TRUE(ProjectSettings::Parse(R"({
      "buildScenes": ["Menu", "House"],
      "tags": ["Player"],
      "layers": ["Default", "Walls", "", "Ghosts"],
      "ignoredLayerCollisions": [["Ghosts", "Walls"]],
      "fixedDeltaTime": 0.01,
      "gravity": [0, -5, 0],
      "queriesHitTriggers": true,
      "headlessScreen": { "width": 640, "height": 480 },
      "navigation": { "agentRadius": 0.25, "agentSlope": 30 },
      "ads": { "interstitial": { "adUnitId": "inter-1", "revenue": 0.02 }, "bannerRefreshSeconds": 45 }
    })",
                                       "project.json", settings, error))
        << error;
    EXPECT_EQ(settings.buildScenes, (std::vector<std::string>{"Menu", "House"}));
    // The text lists only Player; Untagged is put in front of it.
    EXPECT_EQ(settings.tags, (std::vector<std::string>{"Untagged", "Player"}));
    // A layer's number is its place in the list, counted from 0. Ghosts is the fourth entry and
    // gets 3, so taking an entry out would renumber the layers after it.
    EXPECT_EQ(settings.NameToLayer("Ghosts"), 3);
    EXPECT_FLOAT_EQ(settings.navAgentRadius, 0.25f);
    EXPECT_FLOAT_EQ(settings.navAgentSlope, 30.0f);
    EXPECT_FLOAT_EQ(settings.navAgentHeight, Settings{}.navAgentHeight); // left out: the default
    EXPECT_EQ(settings.NameToLayer("Ground"), -1); // the file's list replaces the defaults
    // The pair was written as Ghosts and Walls, layers 3 and 1, and must hold in both orders.
    EXPECT_FALSE(settings.LayersCollide(1, 3));
    EXPECT_FALSE(settings.LayersCollide(3, 1));
    // Pairs that are not listed still collide, and so does a layer with itself.
    EXPECT_TRUE(settings.LayersCollide(0, 3));
    EXPECT_TRUE(settings.LayersCollide(1, 1));
    EXPECT_FLOAT_EQ(settings.fixedDeltaTime, 0.01f);
    EXPECT_FLOAT_EQ(settings.gravity.y, -5.0f);
    EXPECT_TRUE(settings.queriesHitTriggers);
    EXPECT_EQ(settings.screenWidth, 640);
    EXPECT_EQ(settings.screenHeight, 480);
    EXPECT_EQ(settings.adSettings.interstitial.adUnitId, "inter-1");
    EXPECT_DOUBLE_EQ(settings.adSettings.interstitial.revenue, 0.02);
    EXPECT_EQ(settings.adSettings.banner.adUnitId, Settings{}.adSettings.banner.adUnitId); // left out
    EXPECT_FLOAT_EQ(settings.adSettings.bannerRefreshSeconds, 45.0f);
}

struct BadProject {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    const char* text;
    // Some rows give the column as well and others stop after the line, which leaves the column
    // unchecked.
    std::string expected; // "project.json:<line>:" and the reason
    std::string reason;
};

// GoogleTest calls this to print a parameter, which would otherwise appear as raw bytes.
void PrintTo(const BadProject& c, std::ostream* os) {
    *os << c.name;
}

class ProjectMistakes : public ::testing::TestWithParam<BadProject> {};

// A row holds one mistake in a text that is otherwise accepted, so the reason can only come from
// that mistake. Missing commas and repeated entries are reported where the second item stands, a
// missing buildScenes where the object starts. 1e309 is beyond the largest double, about 1.8e308,
// and fails as a number before the range of the step is looked at. The thin agent has a height of
// 2 and a radius of 0.01, a ratio of 200 where 40 is the limit.
const BadProject kBadProjects[] = {
    {"BadJson", "{\n  \"buildScenes\": [\"A\"]\n  \"tags\": []\n}", "project.json:3:3", "expected ','"},
    {"UnknownKey", "{\n  \"buildScenes\": [\"A\"],\n  \"fixedTimestep\": 0.02\n}",
     "project.json:3:", "\"fixedTimestep\""},
    {"NoBuildList", "{\n  \"tags\": []\n}", "project.json:1:", "\"buildScenes\" is missing"},
    {"EmptyBuildList", "{\n  \"buildScenes\": []\n}", "project.json:2:", "\"buildScenes\" is empty"},
    {"SceneListedTwice", "{\n  \"buildScenes\": [\"A\",\n \"A\"]\n}", "project.json:3:", "listed twice"},
    {"TagListedTwice", "{ \"buildScenes\": [\"A\"],\n  \"tags\": [\"Player\", \"Player\"] }",
     "project.json:2:", "\"Player\" is listed twice"},
    {"TagNotAString", "{ \"buildScenes\": [\"A\"],\n  \"tags\": [\"Player\", 3] }",
     "project.json:2:", "field tags"},
    {"UnknownLayerInPair",
     "{ \"buildScenes\": [\"A\"],\n  \"ignoredLayerCollisions\": [[\"Default\", \"Lava\"]] }",
     "project.json:2:", "unknown layer \"Lava\""},
    {"NotAPair", "{ \"buildScenes\": [\"A\"],\n  \"ignoredLayerCollisions\": [[\"Default\"]] }",
     "project.json:2:", "pair"},
    {"ZeroStep", "{ \"buildScenes\": [\"A\"],\n  \"fixedDeltaTime\": 0 }",
     "project.json:2:", "fixedDeltaTime"},
    {"TinyStep", "{ \"buildScenes\": [\"A\"],\n  \"fixedDeltaTime\": 1e-7 }",
     "project.json:2:", "from 0.001 to 1 second"},
    {"StepBeyondADouble", "{ \"buildScenes\": [\"A\"],\n  \"fixedDeltaTime\": 1e309 }",
     "project.json:2:", "number out of range"},
    {"HugeNavigationClimb", "{ \"buildScenes\": [\"A\"],\n  \"navigation\": { \"agentClimb\": 3e38 } }",
     "project.json:2:", "climb"},
    {"NavigationClimbAboveHeight",
     "{ \"buildScenes\": [\"A\"],\n  \"navigation\": { \"agentClimb\": 2, \"agentHeight\": 1 } }",
     "project.json:2:", "agentClimb must be at most agentHeight"},
    {"NavigationAgentTooThin",
     "{ \"buildScenes\": [\"A\"],\n  \"navigation\": { \"agentRadius\": 0.01, \"agentHeight\": 2 } }",
     "project.json:2:", "at most 40 times agentRadius"},
    {"DuplicateKey", "{ \"buildScenes\": [\"A\"],\n  \"buildScenes\": [\"B\"] }", "project.json:2:3",
     "duplicate key \"buildScenes\" (first at line 1, column 3)"},
    {"GravityNotAVector", "{ \"buildScenes\": [\"A\"],\n  \"gravity\": -9.81 }",
     "project.json:2:", "field gravity"},
    {"NegativeScreen",
     "{ \"buildScenes\": [\"A\"],\n  \"headlessScreen\": { \"width\": -1, \"height\": 720 } }",
     "project.json:2:", "positive"},
    {"SteepNavigationSlope", "{ \"buildScenes\": [\"A\"],\n  \"navigation\": { \"agentSlope\": 90 } }",
     "project.json:2:", "slope"},
    {"UnknownNavigationKey", "{ \"buildScenes\": [\"A\"],\n  \"navigation\": { \"agentWidth\": 1 } }",
     "project.json:2:", "\"agentWidth\""},
    {"AdUnitWithoutRevenue",
     "{ \"buildScenes\": [\"A\"],\n  \"ads\": { \"banner\": { \"adUnitId\": \"b\" } } }",
     "project.json:2:", "\"revenue\" is missing"},
    {"NegativeRevenue",
     "{ \"buildScenes\": [\"A\"], \"ads\": {\n  \"rewarded\": { \"adUnitId\": \"r\",\n \"revenue\": -1 } } }",
     "project.json:3:", "at least 0"},
    {"EmptyAdUnitId",
     "{ \"buildScenes\": [\"A\"], \"ads\": {\n  \"banner\": { \"adUnitId\": \"\", \"revenue\": 1 } } }",
     "project.json:2:", "cannot be empty"},
    {"UnknownAdKind", "{ \"buildScenes\": [\"A\"],\n  \"ads\": { \"video\": {} } }",
     "project.json:2:", "\"video\""},
    {"ZeroBannerRefresh", "{ \"buildScenes\": [\"A\"],\n  \"ads\": { \"bannerRefreshSeconds\": 0 } }",
     "project.json:2:", "bannerRefreshSeconds"},
    {"ScreenWithoutHeight", "{ \"buildScenes\": [\"A\"],\n  \"headlessScreen\": { \"width\": 640 } }",
     "project.json:2:", "\"height\" is missing"},
};

TEST_P(ProjectMistakes, NameTheFileAndLineAndLeaveTheSettingsAlone) {
    const BadProject& c = GetParam();
    Settings settings;
    // A marker to find again after the failure. Many rows hold a valid buildScenes of "A" before
    // their mistake, so Parse must not store values in the caller's settings until the whole text
    // has passed.
    settings.buildScenes = {"Before"};
    std::string error;
    EXPECT_FALSE(ProjectSettings::Parse(c.text, "project.json", settings, error));
    // The place and the reason are searched for separately, so the words between them may change
    // without breaking the table.
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(settings.buildScenes, (std::vector<std::string>{"Before"}));
}

// The function at the end names a test after its row, as in
// Table/ProjectMistakes.NameTheFileAndLineAndLeaveTheSettingsAlone/BadJson, so a single row can be
// picked with a filter. Without it the rows would only be numbered.
INSTANTIATE_TEST_SUITE_P(Table, ProjectMistakes, ::testing::ValuesIn(kBadProjects),
                         [](const ::testing::TestParamInfo<BadProject>& p) {
                             return std::string(p.param.name);
                         });

TEST(ProjectSettings, NamesAMissingFile) {
    Settings settings;
    std::string error;
    EXPECT_FALSE(ProjectSettings::Load("/nonexistent/assets", settings, error));
    // Load adds project.json to the folder it is given, and the message must show that full path.
    EXPECT_NE(error.find("/nonexistent/assets/project.json"), std::string::npos) << error;
}

} // namespace
