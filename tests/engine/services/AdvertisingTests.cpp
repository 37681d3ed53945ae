// The stand-in advertising service: its start, the three --ads modes, the game paused while a
// full-screen ad shows, impressions, the banner's refresh, and the card with its close button in
// the window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/AdBackend.h"
#include "engine/services/Advertising.h"
#include "engine/services/BannerView.h"
#include "engine/services/FullScreenAd.h"
#include "engine/services/LocalAdService.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

// Every test steps by this much, so 60 steps are one second of engine time and the frame counts
// below turn into seconds by dividing by 60.
constexpr float kDt = 1.0f / 60.0f;

Settings AdSettingsFor(AdsMode mode, bool windowed = false) {
    Settings settings;
    settings.ads = mode;
    settings.windowed = windowed;
    // Short enough that one refresh falls inside the 65 steps the banner test runs.
    settings.adSettings.bannerRefreshSeconds = 1.0f;
    return settings;
}

/// Everything the service reported, as text: "closed", "failedToLoad", "failedToShow",
/// "impression:<kind>:<unit>".
struct Heard {
    // Kept in the order of arrival from every source listened to, so one comparison of vectors
    // checks the content, the count and the order together.
    std::vector<std::string> lines;
    // The listeners hold this, so the object must stay at its address for as long as the ad can
    // still report. The message texts are dropped: tests depend on which outcome came, not on its
    // wording.
    void Listen(FullScreenAd& ad) {
        ad.onAdClosed.AddListener([this] { lines.push_back("closed"); });
        ad.onAdFailedToLoad.AddListener([this](const std::string&) { lines.push_back("failedToLoad"); });
        ad.onAdFailedToShow.AddListener([this](const std::string&) { lines.push_back("failedToShow"); });
    }
    void ListenImpressions() {
        // Makes one listener per kind. The returned lambda copies this and the pointer to the
        // literal, so it needs nothing from add itself, which is gone once this method returns.
        const auto add = [this](const char* kind) {
            return [this, kind](const AdImpression& i) {
                // The network's name follows the unit, as in
                // "impression:banner:banner-standin:LocalStandIn".
                lines.push_back(std::string("impression:") + kind + ":" + i.adUnitId + ":" +
                                AdNetworkName(i.network));
            };
        };
        Advertising::OnInterstitialImpression().AddListener(add("interstitial"));
        Advertising::OnRewardedImpression().AddListener(add("rewarded"));
        BannerView::OnImpression().AddListener(add("banner"));
    }
};

LocalAdService& StandIn() {
    // The cast to a reference throws std::bad_cast if another backend is in place, so a test stops
    // here and never works on a null pointer.
    return dynamic_cast<LocalAdService&>(Advertising::Get().GetBackend());
}

TEST(Advertising, TheStartCompletesAtTheNextFrameInEveryMode) {
    // Fail and None are in the list because the start succeeds in them too; those modes touch the
    // ads, not the service's start.
    for (const AdsMode mode : {AdsMode::Ready, AdsMode::None, AdsMode::Fail}) {
        Engine engine(AdSettingsFor(mode));
        int calls = 0;
        Advertising::Start([&calls](bool success, const std::string&) {
            EXPECT_TRUE(success);
            ++calls;
        });
        EXPECT_EQ(calls, 0) << "never inside the call";
        // Two steps, so that a callback repeated at each frame would bring the count to 2.
        engine.Step(kDt);
        engine.Step(kDt);
        EXPECT_EQ(calls, 1);
    }
}

TEST(Advertising, EachModeEndsAPresentedAdAsItShould) {
    struct Case {
        AdsMode mode;
        bool ready;
        std::vector<std::string> heard;
        int framesToEnd; // frames after Present until the outcome
    };
    // None has no ad and fails at loading; Fail says it is ready and breaks down only at showing.
    // Ready takes one frame to come up, then its timed run, hence 1 + kTimedFrames.
    const Case cases[] = {
        {AdsMode::Ready,
         true,
         {"impression:interstitial:interstitial-standin:LocalStandIn", "closed"},
         1 + LocalAdService::kTimedFrames},
        {AdsMode::None, false, {"failedToLoad"}, 1},
        {AdsMode::Fail, true, {"failedToShow"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Engine engine(AdSettingsFor(c.mode));
        // No step has run yet, so readiness must follow from the mode as soon as the engine
        // exists.
        EXPECT_EQ(Advertising::IsReady(AdKind::Interstitial), c.ready);
        EXPECT_EQ(Advertising::IsReady(AdKind::Rewarded), c.ready);
        auto* ad = GameObject::Create("Ads")->AddComponent<InterstitialAd>();
        Heard heard;
        heard.Listen(*ad);
        heard.ListenImpressions();
        ad->Present();
        EXPECT_TRUE(heard.lines.empty()) << "never inside the call";
        int frames = 0;
        // Stops at the very frame that brings the last expected line, which makes frames
        // comparable with framesToEnd. The cap turns a report that never comes into a failed
        // comparison instead of an endless loop; kTimedFrames has to stay at 199 or less to fit
        // under it.
        while (heard.lines.size() < c.heard.size() && frames < 200) {
            engine.Step(kDt);
            ++frames;
        }
        EXPECT_EQ(heard.lines, c.heard);
        EXPECT_EQ(frames, c.framesToEnd);
        EXPECT_FALSE(Time::IsPaused());
        // One more frame, to catch an outcome reported twice.
        engine.Step(kDt);
        EXPECT_EQ(heard.lines.size(), c.heard.size()) << "once";
    }
}

TEST(Advertising, TheGameStandsStillWhileAnAdShows) {
    Engine engine(AdSettingsFor(AdsMode::Ready));
    auto* ad = GameObject::Create("Ads")->AddComponent<RewardedAd>();
    Heard heard;
    heard.Listen(*ad);
    engine.Step(kDt);
    ad->Present();
    engine.Step(kDt);
    ASSERT_TRUE(Time::IsPaused());
    // Read once the pause holds, so the later comparison can be exact: a clock that advanced by
    // even one step would differ.
    const float time = Time::GetTime();
    for (int i = 0; i < LocalAdService::kTimedFrames / 2; ++i)
        engine.Step(kDt);
    EXPECT_EQ(Time::GetTime(), time);

    // A second ad while one is on screen cannot show; the first goes on.
    auto* other = GameObject::Create("Other")->AddComponent<InterstitialAd>();
    // A list of its own keeps the refused ad's lines apart from those of the ad on screen.
    Heard second;
    second.Listen(*other);
    other->Present();
    engine.Step(kDt);
    EXPECT_EQ(second.lines, (std::vector<std::string>{"failedToShow"}));
    EXPECT_TRUE(heard.lines.empty());
    // Half the run and one more step are already spent, so this goes past the end for sure. The ad
    // counts down by engine steps while the game clock stands still; otherwise it could never end
    // its own pause.
    for (int i = 0; i < LocalAdService::kTimedFrames; ++i)
        engine.Step(kDt);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"closed"}));
    EXPECT_FALSE(Time::IsPaused());
    engine.Step(kDt);
    EXPECT_GT(Time::GetTime(), time);
}

TEST(Advertising, AShownBannerReportsWhenItComesUpAndAtEachRefresh) {
    for (const AdsMode mode : {AdsMode::Ready, AdsMode::None}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Engine engine(AdSettingsFor(mode));
        Heard heard;
        heard.ListenImpressions();
        BannerView::Show();
        EXPECT_TRUE(BannerView::IsShown());
        engine.Step(kDt);
        // Taken apart from the total, to tell the report for coming up from the one for the
        // refresh.
        const std::size_t atShow = heard.lines.size();
        // 65 steps are about 1.08 s: the refresh at 1 s falls inside, a second one at 2 s does
        // not.
        for (int i = 0; i < 65; ++i) // a little more than the 1 s refresh
            engine.Step(kDt);
        BannerView::Hide();
        EXPECT_FALSE(BannerView::IsShown());
        // Two more seconds would hold further refreshes; the total must stay at 2, so a hidden
        // banner reports nothing.
        for (int i = 0; i < 120; ++i)
            engine.Step(kDt);
        if (mode == AdsMode::Ready) {
            EXPECT_EQ(atShow, 1u);
            EXPECT_EQ(heard.lines,
                      std::vector<std::string>(2, "impression:banner:banner-standin:LocalStandIn"));
        } else {
            EXPECT_TRUE(heard.lines.empty()) << "nothing ever loads";
        }
    }
}

TEST(Advertising, InTheWindowTheCardCountsDownThenItsCloseButtonEndsTheAd) {
    Engine engine(AdSettingsFor(AdsMode::Ready, /*windowed=*/true));
    auto* ad = GameObject::Create("Ads")->AddComponent<InterstitialAd>();
    Heard heard;
    heard.Listen(*ad);
    BannerView::Show();
    engine.Step(kDt);
    ASSERT_NE(StandIn().GetBannerStrip(), nullptr);
    ad->Present();
    engine.Step(kDt);
    GameObject* card = StandIn().GetCard();
    ASSERT_NE(card, nullptr);
    // Found while still inactive and used again after the countdown, so the card has to keep the
    // same button object throughout.
    GameObject* close = &card->GetTransform().Find("Panel/CloseButton")->GetGameObject();
    EXPECT_FALSE(close->IsActiveInHierarchy()) << "the countdown first";

    // Ten seconds, enough for the countdown to finish. Unlike the headless ad, this one must not
    // end by itself.
    for (int i = 0; i < 60 * 10; ++i)
        engine.Step(kDt);
    EXPECT_TRUE(heard.lines.empty()) << "the card stays until it is closed";
    EXPECT_TRUE(close->IsActiveInHierarchy());
    // The report and the end of the pause come inside this call, with no step between; the card's
    // removal is looked for one frame later.
    close->GetComponent<Button>()->Press();
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"closed"}));
    EXPECT_FALSE(Time::IsPaused());
    engine.Step(kDt);
    EXPECT_EQ(StandIn().GetCard(), nullptr);

    BannerView::Hide();
    engine.Step(kDt);
    EXPECT_EQ(StandIn().GetBannerStrip(), nullptr);
}

} // namespace
