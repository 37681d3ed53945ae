// The state dump: a freshly loaded story house, dumped, loads back as a scene and dumps the same.

#include <gtest/gtest.h>

#include <string>

#include "engine/io/SceneDump.h"
#include "tests/fixtures/GameTest.h"

using namespace engine;

namespace {

class SceneDumpTest : public GameTest {};

/// The dump with its scene's name replaced (a dump loaded back is built under another name).
std::string Renamed(std::string dump, const std::string& from, const std::string& to) {
    const std::string key = "\"name\": \"" + from + "\"";
    const std::size_t at = dump.find(key);
    EXPECT_NE(at, std::string::npos) << "the dump does not start with the scene's name";
    if (at != std::string::npos)
        dump.replace(at, key.size(), "\"name\": \"" + to + "\"");
    return dump;
}

TEST_F(SceneDumpTest, TheStoryHouseDumpedLoadsBackAndDumpsTheSame) {
    ASSERT_TRUE(LoadScene("StoryScene"));
    const std::string first = SceneDump::Write();
    ASSERT_NE(first.find("\"CatPlayer\""), std::string::npos);

    // A fresh engine, as a new run would have.
    TearDown();
    SetUp();
    ASSERT_TRUE(LoadSceneText(first));
    const std::string second = SceneDump::Write();
    EXPECT_EQ(Renamed(first, "StoryScene", "TestScene"), second);
}

} // namespace
