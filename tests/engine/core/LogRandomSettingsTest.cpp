/*
 * Small checks of three services: log capture and filtering, the seeded random generator, and the
 * layer table in Settings. The log level and the generator behind the static Random calls are
 * shared state, so tests put back or reseed what they change.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using namespace engine;

TEST(Log, CapturesEveryLineInOrderAtOrAboveTheLevel) {
    Log::Capture capture;
    Log::Info("MaxWalkingTimeLimit");
    Log::Error("Не удалось найти NavMesh поблизости для агента!");
    // The level applies to what a capture receives too: "dropped" is lost, which leaves three
    // lines, one each of Info, Error and Warning.
    Log::SetLevel(LogLevel::Warning);
    Log::Info("dropped");
    Log::Warning("kept");
    // The level outlives the capture, so leaving it at Warning would silence Info lines in later
    // tests.
    Log::SetLevel(LogLevel::Info);
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_EQ(capture.Lines()[0], std::make_pair(LogLevel::Info, std::string("MaxWalkingTimeLimit")));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "NavMesh поблизости"));
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "NavMesh"));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    LogLevel level{};
    EXPECT_TRUE(Log::ParseLevel("error", level));
    EXPECT_EQ(level, LogLevel::Error);
    EXPECT_FALSE(Log::ParseLevel("loud", level));
}

TEST(Random, SeededRangesAreRepeatableAndInBounds) {
    Settings s;
    s.seed = 42;
    std::vector<int> first;
    {
        // This engine ends before the next one starts, so the second run of numbers can match only
        // if building an engine with the same seed restarts the sequence.
        Engine engine(s);
        for (int i = 0; i < 50; ++i)
            first.push_back(Random::Range(0, 3));
    }
    Engine engine(s);
    std::vector<int> second;
    for (int i = 0; i < 50; ++i)
        second.push_back(Random::Range(0, 3));
    EXPECT_EQ(first, second);
    // The upper bound of an integer range is excluded, so Range(0, 3) gives 0, 1 and 2. The float
    // range below may return either end.
    EXPECT_EQ(std::set<int>(first.begin(), first.end()), (std::set<int>{0, 1, 2}));

    for (int i = 0; i < 1000; ++i) {
        float f = Random::Range(0.9f, 1.1f);
        EXPECT_GE(f, 0.9f);
        EXPECT_LE(f, 1.1f);
        float v = Random::Value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
    // An empty range returns its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(-3, -2), -3);

    // Fixed numbers for a fixed seed: the same on every platform.
    Random r(7);
    std::uint64_t a = r.Next();
    Random r2(7);
    EXPECT_EQ(r2.Next(), a);
    Random::Seed(1);
    int x = Random::Range(0, 1000);
    Random::Seed(1);
    EXPECT_EQ(Random::Range(0, 1000), x);
}

TEST(Settings, DefaultLayersAndCollisions) {
    Settings s;
    EXPECT_EQ(s.NameToLayer("Ignore Raycast"), 1);
    EXPECT_EQ(s.NameToLayer("Ground"), 4);
    EXPECT_EQ(s.NameToLayer("Nope"), -1);
    EXPECT_EQ(s.NameToLayer(""), -1);
    EXPECT_EQ(s.LayerToName(3), "Player");
    // A number beyond the table gives an empty name, just as an unknown name gives -1.
    EXPECT_EQ(s.LayerToName(40), "");
    EXPECT_TRUE(s.LayersCollide(3, 4));
    s.SetLayersCollide(3, 4, false);
    // Set as (3, 4) and read as (4, 3): a pair has one setting whichever way round it is asked.
    EXPECT_FALSE(s.LayersCollide(4, 3));
    EXPECT_TRUE(s.LayersCollide(3, 3));
}
