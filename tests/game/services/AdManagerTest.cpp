// The advertising manager: one persistent instance that starts the services once, continuations
// that run exactly once whatever the ad does, and every impression reported to both analytics
// services in one fixed order.

#include <string>
#include <vector>

#include "Scripts/services/AdManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/services/Advertising.h"
#include "engine/services/AnalyticsRecorder.h"
#include "engine/services/BannerView.h"
#include "engine/services/FullScreenAd.h"
#include "engine/services/LocalAdService.h"
#include "tests/fixtures/GameTest.h"

using namespace engine;

namespace {

using Strings = std::vector<std::string>;

// The mode of the ad service is part of the settings, so it has to be chosen before set-up. Tests
// that need another mode call Restart and then MakeManager, which also fills the two component
// pointers.
class AdManagerTest : public GameTest {
protected:
    // Reads the mode member, which is why Restart assigns it before it calls SetUp.
    Settings MakeSettings() override {
        Settings settings = GameTest::MakeSettings();
        settings.ads = mode;
        return settings;
    }
    /// The menu's manager object: the manager and the two ad components.
    AdManager& MakeManager() {
        GameObject* object = CreateObject("AdManager");
        auto* manager = object->AddComponent<AdManager>();
        // Both ad components go on the manager's own object, and the pointers kept here let the
        // tests count listeners on them.
        interstitial = object->AddComponent<InterstitialAd>();
        rewarded = object->AddComponent<RewardedAd>();
        Step(); // the components are looked up, the ad service's start completes
        return *manager;
    }
    // Tears the game down and sets it up again in another mode. The component pointers from an
    // earlier MakeManager must not be used after this until MakeManager has run again.
    // GoogleTest's own TearDown then closes the last set-up.
    void Restart(AdsMode newMode) {
        TearDown();
        mode = newMode;
        SetUp();
    }
    /// Steps until an ad shown now would have closed by itself.
    void StepPastAnAd() { Step(LocalAdService::kTimedFrames + 2); }
    // Needs MakeManager to have run, since both pointers are null before that. Zero means that
    // neither component keeps a handler from an ad that has ended.
    int Listeners() const { return interstitial->GetListenerCount() + rewarded->GetListenerCount(); }

    AdsMode mode = AdsMode::Ready;
    InterstitialAd* interstitial = nullptr;
    RewardedAd* rewarded = nullptr;
};

TEST_F(AdManagerTest, WithNoInterstitialReadyTheContinuationRunsBeforeTheCallReturns) {
    Restart(AdsMode::None);
    AdManager& manager = MakeManager();
    int runs = 0;
    manager.ShowInterstitial([&runs] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(interstitial->GetListenerCount(), 0) << "nothing stored, no listener added";
    EXPECT_FALSE(Time::IsPaused());
    // Runs on past the time an ad would take, to show that the continuation is not called a second
    // time later.
    StepPastAnAd();
    EXPECT_EQ(runs, 1);
}

TEST_F(AdManagerTest, EveryOutcomeRunsTheContinuationOnceAndLeavesNoListener) {
    struct Case {
        AdsMode mode;
        bool rewardedFlag;  // what the rewarded continuation gets
        int framesToAnswer; // until the interstitial's continuation runs
    };
    // The three modes differ in when the interstitial answers: after its timed run, one frame
    // later on a failure, or within the call when none is ready.
    for (const Case c : {Case{AdsMode::Ready, true, LocalAdService::kTimedFrames + 1},
                         Case{AdsMode::Fail, false, 1}, Case{AdsMode::None, false, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Restart(c.mode);
        AdManager& manager = MakeManager();
        int interRuns = 0;
        manager.ShowInterstitial([&interRuns] { ++interRuns; });
        int frames = 0;
        // The limit of 100 frames turns a continuation that never runs into a failed check instead
        // of an endless loop. In mode None the loop is not entered, so the count stays 0.
        while (interRuns == 0 && frames < 100) {
            Step();
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToAnswer);

        // A list of flags rather than one bool, so that a single comparison checks both the value
        // passed and that it was passed just once.
        std::vector<bool> flags;
        manager.ShowRewarded([&flags](bool success) { flags.push_back(success); });
        EXPECT_TRUE(flags.empty()) << "a rewarded ad always waits for the service";
        StepPastAnAd();
        EXPECT_EQ(interRuns, 1);
        EXPECT_EQ(flags, std::vector<bool>{c.rewardedFlag});
        EXPECT_EQ(Listeners(), 0);

        // A later ad runs only its own continuation.
        int laterRuns = 0;
        // A listener left over from the first ad would raise interRuns to 2 when this one closes.
        manager.ShowInterstitial([&laterRuns] { ++laterRuns; });
        StepPastAnAd();
        EXPECT_EQ(interRuns, 1);
        EXPECT_EQ(laterRuns, 1);
        EXPECT_EQ(Listeners(), 0);
    }
}

TEST_F(AdManagerTest, ASecondRequestWhileOneWaitsRunsAtOnceAndTheFirstKeepsItsAd) {
    struct Case {
        AdsMode mode;
        Strings laterRuns; // after the two that ran at once
    };
    // Ready: the interstitial shows, so the rewarded ad asked in the same frame cannot.
    for (const Case& c : {Case{AdsMode::Ready, {"reward 1 false", "inter 1"}},
                          Case{AdsMode::Fail, {"inter 1", "reward 1 false"}}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Restart(c.mode);
        AdManager& manager = MakeManager();
        Strings runs;
        manager.ShowInterstitial([&runs] { runs.push_back("inter 1"); });
        // The manager holds one waiting continuation of each kind. With that place taken, this one
        // runs at once and shows no ad, and the first is not replaced.
        manager.ShowInterstitial([&runs] { runs.push_back("inter 2"); });
        manager.ShowRewarded(
            [&runs](bool ok) { runs.push_back(std::string("reward 1 ") + (ok ? "true" : "false")); });
        manager.ShowRewarded(
            [&runs](bool ok) { runs.push_back(std::string("reward 2 ") + (ok ? "true" : "false")); });
        EXPECT_EQ(runs, (Strings{"inter 2", "reward 2 false"}));
        // One waiting request adds three listeners. If the second request had added its own, there
        // would be six and the first continuation could run twice.
        EXPECT_EQ(interstitial->GetListenerCount(), 3) << "one set of listeners";
        StepPastAnAd();
        StepPastAnAd();
        // The two early runs still stand once each at the front, so this also shows that no
        // continuation ran again when the ads ended.
        EXPECT_EQ(runs, (Strings{"inter 2", "reward 2 false", c.laterRuns[0], c.laterRuns[1]}));
        EXPECT_EQ(Listeners(), 0);
    }
}

TEST_F(AdManagerTest, AContinuationMayAskForTheNextAdOfItsKind) {
    AdManager& manager = MakeManager();
    int second = 0;
    // The inner request is made while the outer continuation is running. The manager must have
    // cleared its stored continuation and listeners by then, or the inner one would be treated as
    // a second request and run at once.
    manager.ShowInterstitial([&manager, &second] { manager.ShowInterstitial([&second] { ++second; }); });
    StepPastAnAd();
    EXPECT_EQ(second, 0) << "the next ad is waiting for its own close";
    // These three belong to the inner request alone, since those of the first ad are gone.
    EXPECT_EQ(interstitial->GetListenerCount(), 3);
    StepPastAnAd();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Listeners(), 0);
}

TEST_F(AdManagerTest, AnImpressionIsReportedInSixStepsWithItsKindsNumbers) {
    struct Case {
        const char* kind;
        AnalyticsAdType serviceA;
        const char* key;
        RevenueAdType serviceB;
        const char* unit;
        double revenue;
    };
    // This copy has to outlive the cases, which hold plain pointers into its ad unit strings.
    const Settings project = MakeSettings();
    const Case cases[] = {
        {"Banner", AnalyticsAdType::Banner, "bannerRevenue", RevenueAdType::Banner,
         project.adSettings.banner.adUnitId.c_str(), project.adSettings.banner.revenue},
        {"Interstitial", AnalyticsAdType::Interstitial, "interstitialRevenue", RevenueAdType::Interstitial,
         project.adSettings.interstitial.adUnitId.c_str(), project.adSettings.interstitial.revenue},
        {"Rewarded", AnalyticsAdType::Reward, "rewardedRevenue", RevenueAdType::Rewarded,
         project.adSettings.rewarded.adUnitId.c_str(), project.adSettings.rewarded.revenue},
    };
    // The two services number their ad types differently, with a banner as 2 in one and 1 in the
    // other. A value therefore cannot be cast from one enum to the other and each kind needs both.
    EXPECT_EQ(static_cast<int>(AnalyticsAdType::Banner), 2);
    EXPECT_EQ(static_cast<int>(RevenueAdType::Banner), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Restart(AdsMode::Ready);
        AdManager& manager = MakeManager();
        // Drops the calls recorded while the services started, so that the first call of the
        // impression is at index 0.
        GetAnalytics().Clear();
        // As a std::string the kind is compared by its text and can be joined to the "B:" prefix
        // in the last check.
        const std::string kind = c.kind;
        if (kind == "Banner")
            BannerView::Show();
        else if (kind == "Interstitial")
            manager.ShowInterstitial({});
        else
            manager.ShowRewarded({});
        // One frame brings the impression. The continuations passed above are empty, which the
        // manager has to accept.
        Step();

        const std::vector<AnalyticsEvent>& calls = GetAnalytics().GetCalls();
        // Fatal on purpose: the checks below index the list and would read past its end if calls
        // were missing.
        ASSERT_EQ(calls.size(), 6u);
        EXPECT_EQ(calls[0].call, AnalyticsCall::AdEvent);
        EXPECT_EQ(calls[0].adEvent.adType, c.serviceA);
        EXPECT_EQ(calls[0].adEvent.provider, "LocalStandIn");
        EXPECT_EQ(calls[0].adEvent.adUnit, c.unit);
        EXPECT_DOUBLE_EQ(calls[0].adEvent.revenue, c.revenue);
        EXPECT_EQ(calls[1].call, AnalyticsCall::CustomEvent);
        EXPECT_EQ(calls[1].name, "adRevenue");
        // The custom event carries the revenue as text under a key that depends on the kind, while
        // the calls before and after it carry the number itself.
        EXPECT_EQ(calls[1].parameters,
                  (std::map<std::string, std::string>{{c.key, AdManager::RevenueText(c.revenue)}}));
        EXPECT_EQ(calls[2].call, AnalyticsCall::AdRevenue);
        EXPECT_EQ(calls[2].service, AnalyticsService::B);
        EXPECT_EQ(calls[2].adRevenue.currency, "USD");
        EXPECT_EQ(calls[2].adRevenue.adType, c.serviceB);
        EXPECT_EQ(calls[2].adRevenue.networkName, "LocalStandIn");
        EXPECT_EQ(calls[2].adRevenue.adUnitId, c.unit);
        EXPECT_DOUBLE_EQ(calls[2].adRevenue.revenue, c.revenue);
        EXPECT_EQ(calls[2].adRevenue.placementId, "");
        // Checks the order of all six steps, including the last three, which are not looked at one
        // by one above. The flush comes last, after the events it is to send.
        EXPECT_EQ(GetAnalytics().Describe(),
                  (Strings{"A:adEvent", "A:adRevenue", "B:adRevenue", "B:AdShown", "B:" + kind, "B:flush"}));
    }
}

TEST_F(AdManagerTest, TheRevenueTextIsTheGeneralFormOfTheCulture) {
    // The test runs in the C locale: a decimal point (the comma culture is run by the program).
    const std::pair<double, const char*> cases[] = {
        {0.00125, "0.00125"}, {0.0001, "0.0001"}, {0.00002, "2E-05"}, {0.000025, "2.5E-05"}, {0.0, "0"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(AdManager::RevenueText(value), text) << value;
}

TEST_F(AdManagerTest, ASecondMenuKeepsTheFirstManagerItsServicesAndItsHandlers) {
    ASSERT_TRUE(LoadScene("MainMenu"));
    Step();
    AdManager* first = AdManager::Instance.Get();
    ASSERT_NE(first, nullptr);
    // Loading the menu again brings a second manager object into the scene while the first one
    // persists.
    SceneManager::LoadScene("MainMenu");
    Step(2);
    // Compares the pointer taken before the second load, so a new manager that replaced the old
    // one would fail here even though there is still just one.
    EXPECT_EQ(AdManager::Instance.Get(), first);
    EXPECT_EQ(FindObjectsOfType<AdManager>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<InterstitialAd>().size(), 1u) << "the copy's ad components went with it";
    EXPECT_EQ(GetAnalytics().Count(AnalyticsService::A, AnalyticsCall::Start), 1);
    // One handler for each kind of ad: a second one would report every impression twice.
    EXPECT_EQ(BannerView::OnImpression().GetListenerCount(), 1);
    EXPECT_EQ(Advertising::OnInterstitialImpression().GetListenerCount(), 1);
    EXPECT_EQ(Advertising::OnRewardedImpression().GetListenerCount(), 1);

    // The persistent manager's components still serve the interstitial of the new menu.
    int runs = 0;
    // Goes through the static front, which has to reach the manager that lived on from the first
    // menu.
    AdManager::Interstitial([&runs] { ++runs; });
    StepPastAnAd();
    EXPECT_EQ(runs, 1);
    // A single report for a single ad confirms that the handlers were not doubled by the second
    // load.
    EXPECT_EQ(GetAnalytics().Count(AnalyticsService::B, AnalyticsCall::Event, "Interstitial"), 1);
}

// No manager is made here, so the static calls have nothing to forward to and must still answer,
// or a game waiting for its continuation would hang.
TEST_F(AdManagerTest, WithoutAManagerTheFrontRunsContinuationsAtOnce) {
    int runs = 0;
    std::vector<bool> flags;
    AdManager::Interstitial([&runs] { ++runs; });
    AdManager::Rewarded([&flags](bool ok) { flags.push_back(ok); });
    EXPECT_EQ(runs, 1);
    // The rewarded continuation gets false, so no reward is given when no ad could be shown.
    EXPECT_EQ(flags, std::vector<bool>{false});
}

} // namespace
