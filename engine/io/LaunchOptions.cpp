/*
 * Turns the text of command line options into values and works out the default folders. The
 * parsers write their outputs only on success, so a caller's earlier value survives bad input.
 */
#include "engine/io/LaunchOptions.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

// from_chars stops at the first character that does not fit, so ptr == end is what refuses "720p".
// `out` may be changed even when the result is false, as for "0", so pass a local.
bool ParsePositive(std::string_view text, int& out) {
    if (text.empty() || text.front() == '+' || text.front() == '-') {
        return false;
    }
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out > 0;
}

} // namespace

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "1x2x3" fails because "2x3" is not
// a whole number.
bool LaunchOptions::ParseSize(std::string_view text, int& width, int& height, std::string& error) {
    const auto x = text.find('x');
    int w = 0;
    int h = 0;
    if (x == std::string_view::npos || !ParsePositive(text.substr(0, x), w) ||
        !ParsePositive(text.substr(x + 1), h)) {
        error = "expected WIDTHxHEIGHT with two positive whole numbers (e.g. 1280x720), got '" +
                std::string(text) + "'";
        return false;
    }
    width = w;
    height = h;
    return true;
}

bool LaunchOptions::ParseSeed(std::string_view text, std::uint64_t& seed, std::string& error) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    // A value above the 64-bit range comes back as an error in ec instead of wrapping round.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || text.front() == '-' || ec != std::errc() || ptr != end) {
        error = "expected a whole number from 0 to 18446744073709551615, got '" + std::string(text) + "'";
        return false;
    }
    seed = value;
    return true;
}

std::optional<AdsMode> LaunchOptions::ParseAds(std::string_view text) {
    if (text == "ready")
        return AdsMode::Ready;
    if (text == "none")
        return AdsMode::None;
    if (text == "fail")
        return AdsMode::Fail;
    return std::nullopt;
}

std::optional<ReviewMode> LaunchOptions::ParseReview(std::string_view text) {
    if (text == "ok")
        return ReviewMode::Ok;
    if (text == "fail-request")
        return ReviewMode::FailRequest;
    if (text == "fail-launch")
        return ReviewMode::FailLaunch;
    return std::nullopt;
}

std::string LaunchOptions::DefaultDataDir() {
    namespace fs = std::filesystem;
    // An empty variable counts as unset; joined as it is, it would give a folder relative to the
    // working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return (fs::path(xdg) / "catgame").string();
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return (fs::path(home) / ".local" / "share" / "catgame").string();
    }
    std::error_code ec;
    return (fs::current_path(ec) / "catgame-data").string();
}

std::string LaunchOptions::DefaultAssetsDir(std::string_view sourceAssetsDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // On Linux this link names the running binary. Where it cannot be read, the source folder is
    // used.
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path beside = program.parent_path() / "assets";
        // Looks for project.json and not just the folder, so an unrelated assets folder is passed
        // over.
        if (fs::is_regular_file(beside / "project.json", ec)) {
            return beside.string();
        }
    }
    return std::string(sourceAssetsDir);
}

} // namespace engine
