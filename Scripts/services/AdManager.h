#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/services/AdTypes.h"
#include "engine/services/FullScreenAd.h"

/// The game's persistent advertising manager: starts the advertising service (and then analytics
/// service A), shows interstitial and rewarded ads with continuations that run exactly once,
/// whatever the ad does, and reports every ad shown to both analytics services.
class AdManager : public engine::Behaviour {
public:
    /// The persistent manager, brought by the main menu; a later copy destroys its own object.
    static inline engine::Ref<AdManager> Instance;

    void Awake() override;
    void Start() override;

    /// Shows an interstitial if one is ready; `action` runs when it has closed or failed, at once
    /// when none is ready, or when another interstitial is already waiting for its own ad.
    void ShowInterstitial(std::function<void()> action);
    /// Shows a rewarded ad; `action` gets true when it was shown and closed, false when it failed
    /// (at once when another rewarded ad is already waiting).
    void ShowRewarded(std::function<void(bool)> action);

    /// What the game calls: a scene started directly (with --scene) has no manager, and then the
    /// continuation runs at once, as if no ad were ready.
    static void Interstitial(std::function<void()> action);
    static void Rewarded(std::function<void(bool)> action);

    /// The revenue as the "adRevenue" event carries it: general form, 15 significant digits, in
    /// the device's culture.
    static std::string RevenueText(double revenue);

private:
    void SubscribeAdEvents();
    /// Listens to the ad's three endings, then presents it.
    void Await(engine::FullScreenAd& ad, void (AdManager::*closed)(),
               void (AdManager::*failed)(const std::string& error));
    void MakeAction();
    void MakeAction(const std::string& error);
    void MakeActionRewarded();
    void MakeActionRewarded(const std::string& error);

    static void OnBannerImpression(const engine::AdImpression& impression);
    static void OnInterstitialImpression(const engine::AdImpression& impression);
    static void OnRewardedImpression(const engine::AdImpression& impression);

    engine::Ref<engine::RewardedAd> rewardedAdComponent;
    engine::Ref<engine::InterstitialAd> interstitialAdComponent;
    std::function<void()> interAction;
    std::function<void(bool)> rewardAction;
};
