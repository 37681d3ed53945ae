#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace engine {

/// Everything the command line can set. The program fills it; the hosts and later modules read it.
struct LaunchOptions {
    static constexpr int kDefaultHeadlessFrames = 600;
    static constexpr float kDefaultDt = 1.0f / 60.0f;

    bool headless = false;
    std::string scene;         // empty: build index 0
    std::optional<int> frames; // headless runs default to kDefaultHeadlessFrames
    // Seconds per headless frame. Unset: a recording's own frame times, else kDefaultDt. A
    // recording that kept its frame times refuses a set dt (it would replay at another speed).
    std::optional<float> dt;
    std::uint64_t seed = 0;
    std::string dataDir;   // empty: DefaultDataDir()
    std::string assetsDir; // empty: the program's default
    LogLevel logLevel = LogLevel::Info;
    std::string inputFile; // an input script or a recording
    std::string recordFile;
    std::string dumpFile;       // the loaded scenes, written after the last frame
    std::string screenshotFile; // written after the last frame
    AdsMode ads = AdsMode::Ready;
    ReviewMode review = ReviewMode::Ok;
    int width = 0; // 0: the project's screen size
    int height = 0;

    /// "1280x720" -> width and height (both positive); false with `error` set otherwise.
    static bool ParseSize(std::string_view text, int& width, int& height, std::string& error);
    /// A whole number from 0 to 2^64 - 1; false with `error` set otherwise.
    static bool ParseSeed(std::string_view text, std::uint64_t& seed, std::string& error);
    static std::optional<AdsMode> ParseAds(std::string_view text);
    /// "ok", "fail-request" or "fail-launch".
    static std::optional<ReviewMode> ParseReview(std::string_view text);
    /// $XDG_DATA_HOME/catgame, else ~/.local/share/catgame.
    static std::string DefaultDataDir();
    /// An assets/ folder beside the program when there is one, else `sourceAssetsDir`.
    static std::string DefaultAssetsDir(std::string_view sourceAssetsDir);
};

} // namespace engine
