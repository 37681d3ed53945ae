#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Subsystem.h"
#include "engine/services/AdTypes.h"

namespace engine {

class AdBackend;
struct Settings;

/// The current engine's advertising mediation service, kept across scene loads.
class Advertising : public Subsystem {
public:
    using BackendFactory = std::function<std::unique_ptr<AdBackend>(const Settings&)>;
    /// The one place a back-end is chosen, for engines whose advertising starts from then on.
    /// Without one (or given nullptr): the local stand-in, answering as the settings' ads mode
    /// says, with its card and banner strip in the window when the game is windowed.
    static void SetBackendFactory(BackendFactory factory);

    Advertising();
    ~Advertising() override;

    static Advertising& Get();
    AdBackend& GetBackend() { return *backend; }

    /// Starts the service; `done` runs once, in a later frame, whatever the result.
    static void Start(std::function<void(bool success, const std::string& error)> done);
    static bool IsReady(AdKind kind);

    /// The service-wide reports of shown interstitial and rewarded ads (the banner's are on
    /// BannerView).
    static AdImpressionEvent& OnInterstitialImpression();
    static AdImpressionEvent& OnRewardedImpression();
    static AdImpressionEvent& OnBannerImpression();

    void OnPhase(Phase phase, float dt) override;

private:
    std::unique_ptr<AdBackend> backend;
    AdImpressionEvent interstitialImpression;
    AdImpressionEvent rewardedImpression;
    AdImpressionEvent bannerImpression;
};

} // namespace engine
