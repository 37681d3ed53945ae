#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

/// How the local stand-in of the store's review service answers (--review).
enum class ReviewMode { Ok, FailRequest, FailLaunch };

/// How the local stand-in of the advertising service answers (--ads): ads load and show, nothing is
/// ever ready, or ads say they are ready and then fail to show.
enum class AdsMode { Ready, None, Fail };

/// One ad unit of the project's advertising settings: what its impressions report.
struct AdUnitSettings {
    std::string adUnitId;
    double revenue = 0.0; ///< US dollars per impression
};

/// The project's advertising settings (assets/project.json, "ads").
struct AdSettings {
    AdUnitSettings banner{"banner-standin", 0.00125};
    AdUnitSettings interstitial{"interstitial-standin", 0.0125};
    AdUnitSettings rewarded{"rewarded-standin", 0.025};
    float bannerRefreshSeconds = 30.0f; ///< a shown banner reports a new impression this often
};

/// Project settings (io fills them from assets/project.json) and run options.
struct Settings {
    Settings();

    std::vector<std::string> buildScenes; ///< index 0 = main menu
    std::vector<std::string> tags;        ///< "Untagged", "MainCamera", "Player" by default
    std::array<std::string, 32> layers; ///< "Default", "Ignore Raycast", "UI", "Player", "Ground" by default
    float fixedDeltaTime = 0.02f;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    /// Bit j of [i]: layers i and j collide. All set by default.
    std::array<std::uint32_t, 32> layerCollisionMask;
    bool queriesHitTriggers = false;
    int screenWidth = 1280; ///< headless screen size (the window's in windowed play)
    int screenHeight = 720;
    std::string assetsDir; ///< absolute path of assets/
    std::string dataDir;   ///< preferences and analytics files; empty: preferences in memory only
    std::uint64_t seed = 0;
    ReviewMode review = ReviewMode::Ok;
    /// Tests and tools see no ads unless they ask; the program's --ads says ready by default.
    AdsMode ads = AdsMode::None;
    AdSettings adSettings;
    bool windowed = false; ///< the stand-in services show their cards in the window

    // Navigation mesh bake.
    float navAgentRadius = 0.3f; ///< m: the mesh keeps this far from walls and furniture
    float navAgentHeight = 1.8f; ///< m: minimum head room
    float navAgentClimb = 0.4f;  ///< m: highest step an agent walks up
    float navAgentSlope = 45.0f; ///< degrees: steepest walkable floor

    /// -1 for an unknown (or empty) name.
    int NameToLayer(std::string_view name) const;
    /// "" outside 0..31 or for an unnamed layer.
    std::string LayerToName(int layer) const;
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);
};

} // namespace engine
