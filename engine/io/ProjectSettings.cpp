/*
 * Turns the project's JSON into Settings as one all-or-nothing step. Load and Parse differ in
 * where the text comes from; both hand the parsed DataFile to ReadSettings, which fills a copy and
 * moves it over the caller's settings only when no error was recorded. Each section has its own
 * reader, which returns true and changes nothing when its key is absent. Layers must be read
 * before the ignored collision pairs, because the pairs are looked up by layer name.
 */
#include "engine/io/ProjectSettings.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/core/DataFile.h"

namespace engine {

namespace {

// Replaces `out` with the string array under `key`. The names go into a local first, so an absent
// key or a rejected list leaves `out` as it was.
bool ReadNameList(DataFile& file, const Value& root, std::string_view key, std::vector<std::string>& out,
                  bool allowEmptyNames) {
    const Value* list = root.Find(key);
    if (list == nullptr)
        return true;
    std::vector<std::string> names;
    if (!file.Read(root, key, names))
        return false;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // An allowed empty name skips the duplicate test below, so a list may hold several gaps.
        if (names[i].empty()) {
            if (allowEmptyNames)
                continue;
            return file.Fail((*list)[i], "\"" + std::string(key) + "\": a name cannot be empty");
        }
        // Searches only the names before i, so the later of two equal names is the one reported:
        // in ["A", "B", "A"] the error points at index 2.
        if (std::find(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(i), names[i]) !=
            names.begin() + static_cast<std::ptrdiff_t>(i)) {
            return file.Fail((*list)[i],
                             "\"" + std::string(key) + "\": \"" + names[i] + "\" is listed twice");
        }
    }
    out = std::move(names);
    return true;
}

// A name's position in the list is its layer number, so an empty string keeps a number unnamed: in
// ["Default", "", "UI"] the layer "UI" is 2.
bool ReadLayers(DataFile& file, const Value& root, Settings& settings) {
    std::vector<std::string> names;
    if (root.Find("layers") == nullptr)
        return true;
    if (!ReadNameList(file, root, "layers", names, /*allowEmptyNames=*/true))
        return false;
    // The destination has a fixed size; without this check the copy below would run past its end.
    if (names.size() > settings.layers.size()) {
        return file.Fail(*root.Find("layers"), "\"layers\": at most 32 layers");
    }
    // Clears the default names first, or a short list would leave some of them in the slots after
    // its end.
    settings.layers.fill("");
    std::copy(names.begin(), names.end(), settings.layers.begin());
    return true;
}

// Pairs are applied as they are read, so those before a bad entry have already changed `settings`.
// That is the working copy of ReadSettings, which is dropped on failure.
bool ReadIgnoredCollisions(DataFile& file, const Value& root, Settings& settings) {
    const Value* pairs = root.Find("ignoredLayerCollisions");
    if (pairs == nullptr)
        return true;
    std::vector<std::vector<std::string>> names;
    if (!file.Read(root, "ignoredLayerCollisions", names))
        return false;
    // `names` and the parsed array run in step: the first gives the text, the second the place to
    // name in an error.
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Value& at = (*pairs)[i];
        if (names[i].size() != 2) {
            return file.Fail(at, "\"ignoredLayerCollisions\": each entry is a pair of layer names");
        }
        const int a = settings.NameToLayer(names[i][0]);
        const int b = settings.NameToLayer(names[i][1]);
        // A negative index means the name is no layer. When both are unknown, the first is the one
        // reported.
        if (a < 0 || b < 0) {
            return file.Fail(at,
                             "\"ignoredLayerCollisions\": unknown layer \"" + names[i][a < 0 ? 0 : 1] + "\"");
        }
        settings.SetLayersCollide(a, b, false);
    }
    return true;
}

bool ReadScreen(DataFile& file, const Value& root, Settings& settings) {
    const Value* screen = root.Find("headlessScreen");
    if (screen == nullptr)
        return true;
    if (!file.CheckKeys(*screen, {"width", "height"}, "\"headlessScreen\""))
        return false;
    // Locals hold the size until both sides have passed the check, so width and height change
    // together or not at all.
    int width = settings.screenWidth;
    int height = settings.screenHeight;
    if (!file.Read(*screen, "width", width, true) || !file.Read(*screen, "height", height, true))
        return false;
    if (width <= 0 || height <= 0) {
        return file.Fail(*screen, "\"headlessScreen\": width and height must be positive");
    }
    settings.screenWidth = width;
    settings.screenHeight = height;
    return true;
}

bool ReadNavigation(DataFile& file, const Value& root, Settings& settings) {
    const Value* nav = root.Find("navigation");
    if (nav == nullptr)
        return true;
    if (!file.CheckKeys(*nav, {"agentRadius", "agentHeight", "agentClimb", "agentSlope"}, "\"navigation\""))
        return false;
    // The limits below test the resulting values, not just the keys present: a file that sets only
    // "agentRadius" is still checked against the height already in the settings.
    if (!file.Read(*nav, "agentRadius", settings.navAgentRadius) ||
        !file.Read(*nav, "agentHeight", settings.navAgentHeight) ||
        !file.Read(*nav, "agentClimb", settings.navAgentClimb) ||
        !file.Read(*nav, "agentSlope", settings.navAgentSlope))
        return false;
    // The baker turns these into cells of a few centimetres: beyond a few metres they stop making sense
    // (and overflow its whole-cell counts).
    constexpr float kMaxSize = 10.0f;
    // Each range is written as "not inside" because every ordered comparison with NaN is false;
    // "below or above" tests would let a NaN through.
    if (!(settings.navAgentRadius >= 0.01f && settings.navAgentRadius <= kMaxSize) ||
        !(settings.navAgentHeight >= 0.01f && settings.navAgentHeight <= kMaxSize) ||
        !(settings.navAgentClimb >= 0.0f && settings.navAgentClimb <= kMaxSize) ||
        !(settings.navAgentSlope >= 0.0f && settings.navAgentSlope < 90.0f)) {
        return file.Fail(*nav, "\"navigation\": radius and height must be from 0.01 to 10 metres, climb "
                               "from 0 to 10 and slope in [0, 90)");
    }
    // The baker's grid is a sixth of the radius high and spans at most 250 cells.
    if (settings.navAgentHeight > 40.0f * settings.navAgentRadius) {
        // At a sixth of the radius per cell, 40 radii make 240 cells, just under the 250. A radius
        // of 0.1 therefore allows a height of up to 4 metres.
        return file.Fail(*nav, "\"navigation\": agentHeight must be at most 40 times agentRadius");
    }
    if (settings.navAgentClimb > settings.navAgentHeight) {
        return file.Fail(*nav, "\"navigation\": agentClimb must be at most agentHeight");
    }
    return true;
}

// Reads one ad placement into `unit`; an absent key leaves it unchanged. `what` puts the
// placement's key in front of the messages, so the same code serves all three.
bool ReadAdUnit(DataFile& file, const Value& ads, std::string_view key, AdUnitSettings& unit) {
    const Value* node = ads.Find(key);
    if (node == nullptr)
        return true;
    const std::string what = "\"ads\": \"" + std::string(key) + "\"";
    if (!file.CheckKeys(*node, {"adUnitId", "revenue"}, what))
        return false;
    if (!file.Read(*node, "adUnitId", unit.adUnitId, true) ||
        !file.Read(*node, "revenue", unit.revenue, true))
        return false;
    if (unit.adUnitId.empty())
        return file.Fail(*node->Find("adUnitId"), what + ": the ad unit id cannot be empty");
    // The negated comparison refuses NaN along with negative amounts, and isfinite refuses
    // infinity. Zero is accepted.
    if (!(unit.revenue >= 0.0) || !std::isfinite(unit.revenue))
        return file.Fail(*node->Find("revenue"),
                         what + ": the revenue must be a number of dollars, at least 0");
    return true;
}

bool ReadAds(DataFile& file, const Value& root, Settings& settings) {
    const Value* ads = root.Find("ads");
    if (ads == nullptr)
        return true;
    if (!file.CheckKeys(*ads, {"banner", "interstitial", "rewarded", "bannerRefreshSeconds"}, "\"ads\""))
        return false;
    // A reference into the settings, not a copy: values land there as they are read, and the chain
    // below stops at the first one that fails.
    AdSettings& read = settings.adSettings;
    if (!ReadAdUnit(file, *ads, "banner", read.banner) ||
        !ReadAdUnit(file, *ads, "interstitial", read.interstitial) ||
        !ReadAdUnit(file, *ads, "rewarded", read.rewarded) ||
        !file.Read(*ads, "bannerRefreshSeconds", read.bannerRefreshSeconds))
        return false;
    // Unlike the revenue, zero is refused here too.
    if (!(read.bannerRefreshSeconds > 0.0f) || !std::isfinite(read.bannerRefreshSeconds))
        return file.Fail(*ads->Find("bannerRefreshSeconds"),
                         "\"ads\": \"bannerRefreshSeconds\" must be more than 0");
    return true;
}

// The section readers' results are mostly ignored, because the DataFile remembers a failure. The
// HasError tests between the steps keep later readers from running on values that were already
// refused.
bool ReadSettings(DataFile& file, Settings& settings, std::string& error) {
    const Value& root = file.GetRoot();
    Settings read = settings;
    file.CheckKeys(root,
                   {"buildScenes", "tags", "layers", "fixedDeltaTime", "gravity", "ignoredLayerCollisions",
                    "queriesHitTriggers", "headlessScreen", "navigation", "ads"},
                   "the project settings");
    if (!file.HasError() && root.Find("buildScenes") == nullptr) {
        file.Fail(root, "\"buildScenes\" is missing (the game's scenes; the first is loaded at start)");
    }
    if (!file.HasError())
        ReadNameList(file, root, "buildScenes", read.buildScenes, false);
    // GameRunner takes the first entry without looking when no scene is asked for, so an empty
    // list must not get past this point.
    if (!file.HasError() && read.buildScenes.empty())
        file.Fail(*root.Find("buildScenes"), "\"buildScenes\" is empty");
    // "Untagged" is put in front when the list lacks it: ["Player"] becomes ["Untagged",
    // "Player"]. ReadNameList also returns true for an absent key, so the tags already in the
    // settings get the same treatment.
    if (!file.HasError() && ReadNameList(file, root, "tags", read.tags, false) &&
        std::find(read.tags.begin(), read.tags.end(), "Untagged") == read.tags.end()) {
        read.tags.insert(read.tags.begin(), "Untagged");
    }
    if (!file.HasError())
        ReadLayers(file, root, read);
    if (!file.HasError())
        ReadIgnoredCollisions(file, root, read);
    file.Read(root, "fixedDeltaTime", read.fixedDeltaTime);
    // A tiny step would make one frame run without end.
    if (!file.HasError() && !(read.fixedDeltaTime >= 0.001f && read.fixedDeltaTime <= 1.0f)) {
        file.Fail(*root.Find("fixedDeltaTime"), "\"fixedDeltaTime\" must be from 0.001 to 1 second");
    }
    file.Read(root, "gravity", read.gravity);
    file.Read(root, "queriesHitTriggers", read.queriesHitTriggers);
    if (!file.HasError())
        ReadScreen(file, root, read);
    if (!file.HasError())
        ReadNavigation(file, root, read);
    if (!file.HasError())
        ReadAds(file, root, read);
    if (file.HasError()) {
        error = file.GetError();
        return false;
    }
    settings = std::move(read);
    return true;
}

} // namespace

bool ProjectSettings::Load(const std::string& assetsDir, Settings& settings, std::string& error) {
    DataFile file;
    if (!file.Load((std::filesystem::path(assetsDir) / "project.json").string())) {
        error = file.GetError();
        return false;
    }
    if (!ReadSettings(file, settings, error))
        return false;
    // Set only after the file was accepted, so a failed load leaves the caller's folder alone too.
    settings.assetsDir = assetsDir;
    return true;
}

// Text has no folder of its own, so settings.assetsDir stays as the caller had it.
bool ProjectSettings::Parse(std::string_view text, const std::string& fileName, Settings& settings,
                            std::string& error) {
    DataFile file;
    if (!file.Parse(text, fileName)) {
        error = file.GetError();
        return false;
    }
    return ReadSettings(file, settings, error);
}

} // namespace engine
