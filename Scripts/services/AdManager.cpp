/*
 * Runs full-screen ads, one waiting request per kind, and passes banner, interstitial and rewarded
 * impressions on to two analytics services. A request puts its continuation in a slot, hooks the
 * ad's three endings and presents it; the ending that fires takes the continuation out again, and
 * the empty slot lets the next request in. Start finds the ad components, so a request made before
 * it is answered at once as if there were no ad. Impressions take a separate path, through static
 * handlers subscribed once advertising has called back.
 */
#include "Scripts/services/AdManager.h"

#include <map>

#include "engine/core/Culture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/AdRevenueRecord.h"
#include "engine/services/Advertising.h"
#include "engine/services/AnalyticsServiceA.h"
#include "engine/services/AnalyticsServiceB.h"
#include "engine/services/BannerView.h"

using namespace engine;

namespace {

/// How one ad kind is named to each analytics service.
struct ReportKind {
    AnalyticsAdType serviceAType;
    const char* revenueKey;
    RevenueAdType serviceBType;
    const char* kindEvent;
};

constexpr ReportKind kBanner{AnalyticsAdType::Banner, "bannerRevenue", RevenueAdType::Banner, "Banner"};
constexpr ReportKind kInterstitial{AnalyticsAdType::Interstitial, "interstitialRevenue",
                                   RevenueAdType::Interstitial, "Interstitial"};
constexpr ReportKind kRewarded{AnalyticsAdType::Reward, "rewardedRevenue", RevenueAdType::Rewarded,
                               "Rewarded"};

// A banner impression, for example, gives service A an ad event and an "adRevenue" event keyed
// "bannerRevenue", and gives service B a revenue record and the events "AdShown" and "Banner".
void Report(const ReportKind& kind, const AdImpression& impression) {
    const std::string network = AdNetworkName(impression.network);
    AnalyticsServiceA::AdEvent(kind.serviceAType, network, impression.adUnitId, impression.revenue);
    AnalyticsServiceA::CustomEvent("adRevenue",
                                   {{kind.revenueKey, AdManager::RevenueText(impression.revenue)}});

    AdRevenueRecord record;
    record.revenue = impression.revenue;
    // The currency is fixed, so impression.revenue is taken to be in US dollars.
    record.currency = "USD";
    record.adType = kind.serviceBType;
    record.networkName = network;
    record.adUnitId = impression.adUnitId;
    AnalyticsServiceB::AdRevenue(record);
    AnalyticsServiceB::Event("AdShown");
    AnalyticsServiceB::Event(kind.kindEvent);
    AnalyticsServiceB::FlushEvents();
}

// Empties the three events whole: a listener that other code adds to the same ad component goes
// too.
void RemoveListeners(FullScreenAd& ad) {
    ad.onAdClosed.RemoveAllListeners();
    ad.onAdFailedToLoad.RemoveAllListeners();
    ad.onAdFailedToShow.RemoveAllListeners();
}

/// Takes the waiting continuation and frees the component of the manager's listeners before the
/// continuation runs: it may well ask for the next ad of the same kind.
template <class Action, class Ad> Action TakeWaiting(Action& waiting, const Ref<Ad>& component) {
    Action action = std::move(waiting);
    // A moved-from std::function has an unspecified state, so the slot is cleared by hand; the
    // Show methods read it as their busy flag.
    waiting = nullptr;
    if (Ad* ad = component.Get())
        RemoveListeners(*ad);
    return action;
}

} // namespace

void AdManager::Awake() {
    // A duplicate leaves here, before it can replace Instance or start advertising a second time.
    if (AdManager* first = Instance.Get(); first != nullptr && first != this) {
        Object::Destroy(&GetGameObject());
        return;
    }
    Instance = this;
    Object::DontDestroyOnLoad(&GetGameObject());
    // The callback may come after this manager is gone, so it holds a Ref and not a bare pointer.
    // Service A starts either way, even when advertising reports a failure.
    Ref<AdManager> self(this);
    Advertising::Start([self](bool /*success*/, const std::string& /*error*/) {
        AnalyticsServiceA::Start();
        if (AdManager* manager = self.Get())
            manager->SubscribeAdEvents();
    });
}

void AdManager::Start() {
    interstitialAdComponent = FindObjectOfType<InterstitialAd>();
    rewardedAdComponent = FindObjectOfType<RewardedAd>();
}

void AdManager::SubscribeAdEvents() {
    BannerView::OnImpression().AddListener(&AdManager::OnBannerImpression);
    Advertising::OnInterstitialImpression().AddListener(&AdManager::OnInterstitialImpression);
    Advertising::OnRewardedImpression().AddListener(&AdManager::OnRewardedImpression);
}

void AdManager::ShowInterstitial(std::function<void()> action) {
    InterstitialAd* ad = interstitialAdComponent.Get();
    // One waiting continuation at a time: a second request gets no ad rather than taking the
    // first one's place.
    if (ad == nullptr || interAction || !Advertising::IsReady(AdKind::Interstitial)) {
        if (action)
            action();
        return;
    }
    // An empty slot means "free", so a null action is stored as a lambda that does nothing;
    // otherwise a second request would get past the busy check while this ad is still up.
    interAction = action ? std::move(action) : [] {};
    // The casts choose between the MakeAction overloads: no argument for closed, the error text
    // for the two failures.
    Await(*ad, static_cast<void (AdManager::*)()>(&AdManager::MakeAction),
          static_cast<void (AdManager::*)(const std::string&)>(&AdManager::MakeAction));
}

void AdManager::ShowRewarded(std::function<void(bool)> action) {
    RewardedAd* ad = rewardedAdComponent.Get();
    // IsReady is not asked here, unlike for interstitials: the ad is presented anyway, and a false
    // answer then comes through its failure events.
    if (ad == nullptr || rewardAction) {
        if (action)
            action(false);
        return;
    }
    rewardAction = action ? std::move(action) : [](bool) {};
    Await(*ad, static_cast<void (AdManager::*)()>(&AdManager::MakeActionRewarded),
          static_cast<void (AdManager::*)(const std::string&)>(&AdManager::MakeActionRewarded));
}

void AdManager::Await(FullScreenAd& ad, void (AdManager::*closed)(),
                      void (AdManager::*failed)(const std::string&)) {
    Ref<AdManager> self(this);
    ad.onAdClosed.AddListener([self, closed] {
        if (AdManager* manager = self.Get())
            (manager->*closed)();
    });
    const auto onFailure = [self, failed](const std::string& error) {
        if (AdManager* manager = self.Get())
            (manager->*failed)(error);
    };
    ad.onAdFailedToLoad.AddListener(onFailure);
    ad.onAdFailedToShow.AddListener(onFailure);
    // Comes last, with the slot filled and the listeners in place, so that an ending raised during
    // this very call still finds its continuation.
    ad.Present();
}

void AdManager::MakeAction() {
    // A second ending of the same ad finds the slot empty and does nothing, which keeps the
    // continuation to a single run.
    if (const std::function<void()> action = TakeWaiting(interAction, interstitialAdComponent))
        action();
}

void AdManager::MakeAction(const std::string& /*error*/) {
    MakeAction();
}

void AdManager::MakeActionRewarded() {
    if (const std::function<void(bool)> action = TakeWaiting(rewardAction, rewardedAdComponent))
        action(true);
}

void AdManager::MakeActionRewarded(const std::string& /*error*/) {
    if (const std::function<void(bool)> action = TakeWaiting(rewardAction, rewardedAdComponent))
        action(false);
}

void AdManager::OnBannerImpression(const AdImpression& impression) {
    Report(kBanner, impression);
}

void AdManager::OnInterstitialImpression(const AdImpression& impression) {
    Report(kInterstitial, impression);
}

void AdManager::OnRewardedImpression(const AdImpression& impression) {
    Report(kRewarded, impression);
}

// The decimal separator follows the device: 0.0125 becomes "0,0125" under a German culture, so a
// reader of the event must expect both forms.
std::string AdManager::RevenueText(double revenue) {
    return Culture::ToCurrentCultureString(revenue);
}

void AdManager::Interstitial(std::function<void()> action) {
    if (AdManager* manager = Instance.Get())
        manager->ShowInterstitial(std::move(action));
    else if (action)
        action();
}

void AdManager::Rewarded(std::function<void(bool)> action) {
    if (AdManager* manager = Instance.Get())
        manager->ShowRewarded(std::move(action));
    else if (action)
        action(false);
}

CATGAME_REGISTER_TYPE(AdManager, engine::Behaviour) {}
