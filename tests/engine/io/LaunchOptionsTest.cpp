/*
 * Checks the parsers for single launch option values and the default data folder. The parsers take
 * the text as a whole: a stray sign, space or trailing character makes them refuse it, through a
 * false result or an empty optional. They are static and keep no state, but the data folder
 * depends on the process's environment, which its test changes and puts back.
 */
#include <cstdint>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/io/LaunchOptions.h"

using engine::AdsMode;
using engine::LaunchOptions;
using engine::ReviewMode;

namespace {

TEST(LaunchOptions, SizeIsTwoPositiveWholeNumbers) {
    struct Case {
        const char* text;
        bool ok;
        int width;
        int height;
    };
    // Only a lower-case x separates the numbers, and even a plus sign is refused. The last row has
    // a width beyond a 32-bit int, which must fail and not wrap around.
    const Case cases[] = {
        {"1280x720", true, 1280, 720}, {"1x1", true, 1, 1},     {"1280X720", false, 0, 0},
        {"1280x", false, 0, 0},        {"x720", false, 0, 0},   {"0x720", false, 0, 0},
        {"-5x720", false, 0, 0},       {"+5x720", false, 0, 0}, {"12.5x720", false, 0, 0},
        {"1280x720x3", false, 0, 0},   {"", false, 0, 0},       {"99999999999x1", false, 0, 0},
    };
    for (const Case& c : cases) {
        int width = 0;
        int height = 0;
        std::string error;
        EXPECT_EQ(LaunchOptions::ParseSize(c.text, width, height, error), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(width, c.width) << c.text;
            EXPECT_EQ(height, c.height) << c.text;
        } else {
            // The message has to quote the refused text, so the user sees which argument was
            // meant.
            EXPECT_NE(error.find(c.text), std::string::npos) << error;
        }
    }
}

TEST(LaunchOptions, SeedIsAnUnsigned64BitNumber) {
    std::uint64_t seed = 5;
    std::string error;
    // This is 2^64 - 1, the largest value that fits; the first text in the list below is one more.
    EXPECT_TRUE(LaunchOptions::ParseSeed("18446744073709551615", seed, error));
    EXPECT_EQ(seed, 18446744073709551615u);
    for (const char* bad : {"18446744073709551616", "-1", "", "12a", "1.5", " 3"}) {
        // Set again for every text, so the check after the call shows that a refused text leaves
        // the caller's seed alone.
        seed = 5;
        EXPECT_FALSE(LaunchOptions::ParseSeed(bad, seed, error)) << bad;
        EXPECT_EQ(seed, 5u) << bad;
    }
}

TEST(LaunchOptions, AdsModes) {
    EXPECT_EQ(LaunchOptions::ParseAds("ready"), AdsMode::Ready);
    EXPECT_EQ(LaunchOptions::ParseAds("none"), AdsMode::None);
    EXPECT_EQ(LaunchOptions::ParseAds("fail"), AdsMode::Fail);
    EXPECT_FALSE(LaunchOptions::ParseAds("Ready").has_value());
}

TEST(LaunchOptions, ReviewModes) {
    EXPECT_EQ(LaunchOptions::ParseReview("ok"), ReviewMode::Ok);
    EXPECT_EQ(LaunchOptions::ParseReview("fail-request"), ReviewMode::FailRequest);
    EXPECT_EQ(LaunchOptions::ParseReview("fail-launch"), ReviewMode::FailLaunch);
    for (const char* bad : {"OK", "fail", "", "fail-launch "})
        EXPECT_FALSE(LaunchOptions::ParseReview(bad).has_value()) << bad;
}

TEST(LaunchOptions, DataFolderFollowsXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied before setenv is called, because the pointer from getenv may no longer be valid
    // afterwards.
    const std::string savedXdg = oldXdg != nullptr ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-data", 1);
    EXPECT_EQ(LaunchOptions::DefaultDataDir(), "/tmp/xdg-data/catgame");
    unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        EXPECT_EQ(LaunchOptions::DefaultDataDir(), std::string(home) + "/.local/share/catgame");
    }
    // If the variable was not set at the start, the unsetenv above has already put things back.
    if (oldXdg != nullptr)
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

} // namespace
