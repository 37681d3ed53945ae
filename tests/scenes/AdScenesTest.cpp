// Ads through the real scenes, played from the menu as a player does with ads that load and show:
// the banner in the menu, the interstitial before the sandbox with the game paused under it, and
// the hint in the story house marking an object that can still be acted on.

#include <algorithm>
#include <string>
#include <vector>

#include "Scripts/flow/HintButton.h"
#include "Scripts/flow/MainMenu.h"
#include "Scripts/services/AdManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/services/AdCard.h"
#include "engine/services/AnalyticsRecorder.h"
#include "engine/services/BannerView.h"
#include "engine/services/LocalAdService.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/fixtures/GameTest.h"

using namespace engine;

namespace {

class AdScenesTest : public GameTest {
protected:
    Settings MakeSettings() override {
        Settings settings = GameTest::MakeSettings();
        settings.ads = AdsMode::Ready;
        return settings;
    }
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(LoadScene("MainMenu"));
        Step();
    }
};

TEST_F(AdScenesTest, TheSandboxStartsAfterAnInterstitialThatPausesTheMenu) {
    EXPECT_TRUE(BannerView::IsShown()) << "the menu's banner";
    EXPECT_EQ(GetAnalytics().Count(AnalyticsService::B, AnalyticsCall::Event, "Banner"), 1);
    Press(*Find("MenuCanvas/ModeButton"));
    Press(*Find("MenuCanvas/PlayButton"));
    Step();
    EXPECT_TRUE(Time::IsPaused()) << "the interstitial is up";
    EXPECT_TRUE(BannerView::IsShown()) << "the banner goes with the fade, after the ad";
    const float time = Time::GetTime();
    Step(LocalAdService::kTimedFrames - 2);
    EXPECT_EQ(Time::GetTime(), time);
    EXPECT_EQ(ActiveScene(), "MainMenu");

    ASSERT_TRUE(StepUntilScene("SandboxScene", 1.5f));
    EXPECT_FALSE(BannerView::IsShown());
    EXPECT_EQ(GetAnalytics().Count(AnalyticsService::A, AnalyticsCall::AdEvent), 2); // banner, interstitial
    EXPECT_EQ(GetAnalytics().Count(AnalyticsService::B, AnalyticsCall::Event, "Interstitial"), 1);
    EXPECT_EQ(Get<HintButton>("PlayInterface/Hint/HintButton").list.size(), 13u);
}

TEST_F(AdScenesTest, AHintInTheStoryHouseMarksAnObjectThatCanStillBeActedOn) {
    Press(*Find("MenuCanvas/PlayButton"));
    ASSERT_TRUE(StepUntilScene("CutSceneSantaDrop", 1.0f));
    StepSeconds(0.5f);
    Press(*Find("SkipCanvas/SkipButton"));
    ASSERT_TRUE(StepUntilScene("StoryScene", 0.1f));
    Step();

    HintButton& button = Get<HintButton>("PlayInterface/Hint/HintButton");
    ASSERT_EQ(button.list.size(), 13u);
    button.list[0]->activated = true; // the flower pot is already knocked over
    Press(*Find("PlayInterface/Hint/HintButton"));
    Step(LocalAdService::kTimedFrames + 2);

    GameObject* marker = Find("PlayInterface/Hint/HintMarker");
    ASSERT_TRUE(marker->IsActiveSelf());
    ActionObject* target = button.GetTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_FALSE(target->activated);
    EXPECT_NE(target, button.list[0].Get());

    // Over the target on screen, or on the screen's edge when it is off screen.
    const Vector3 screen = Camera::GetMain()->WorldToScreenPoint(target->GetTransform().GetPosition());
    auto& rect = dynamic_cast<RectTransform&>(marker->GetTransform());
    const Vector2 size = rect.GetRect().Size();
    Vector2 expected(std::clamp(screen.x - 640.0f, size.x / 2 - 640.0f, 640.0f - size.x / 2),
                     std::clamp(screen.y - 360.0f, size.y / 2 - 360.0f, 360.0f - size.y / 2));
    if (screen.z < 0.0f)
        expected = Vector2(640.0f - size.x / 2,
                           std::clamp(-screen.y - 360.0f, size.y / 2 - 360.0f, 360.0f - size.y / 2));
    EXPECT_NEAR(rect.GetAnchoredPosition().x, expected.x, 1.0f);
    EXPECT_NEAR(rect.GetAnchoredPosition().y, expected.y, 1.0f);

    target->activated = true;
    Step();
    EXPECT_FALSE(marker->IsActiveSelf()) << "the marked object is spent";
    EXPECT_TRUE(Find("PlayInterface/Hint/HintButton")->IsActiveSelf());
}

// In the window the ad is a card over everything: touches under it reach nothing of the game, and
// only its close button, once the countdown is over, lets the game go on.
class WindowedAdScenesTest : public AdScenesTest {
protected:
    Settings MakeSettings() override {
        Settings settings = AdScenesTest::MakeSettings();
        settings.windowed = true;
        return settings;
    }
};

TEST_F(WindowedAdScenesTest, TheCardTakesEveryTouchUntilItsCloseButtonEndsTheAd) {
    Press(*Find("MenuCanvas/ModeButton"));
    Press(*Find("MenuCanvas/PlayButton"));
    Step();
    ASSERT_TRUE(Time::IsPaused());
    GameObject* card = Find("AdCard");
    ASSERT_NE(card, nullptr);

    Press(*Find("MenuCanvas/ModeButton")); // under the card
    Press(*Find("MenuCanvas/PlayButton"));
    EXPECT_EQ(Get<MainMenu>("MenuCanvas").gameMode, GameMode::Sandbox) << "the mode button took no press";
    EXPECT_EQ(GetAnalytics().Count(AnalyticsService::B, AnalyticsCall::Event, "StartSandboxScene"), 1);

    Step(static_cast<int>((AdCard::kCountdownSeconds + 0.5f) / kDt)); // the game's clock stands still
    EXPECT_TRUE(Time::IsPaused()) << "the card waits for its close button";
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_NE(Find("AdCard/Panel/CloseButton/Icon")->GetComponent<Image>()->icon, nullptr)
        << "the close button shows what it does";
    Press(*Find("AdCard/Panel/CloseButton"));
    EXPECT_FALSE(Time::IsPaused());
    ASSERT_TRUE(StepUntilScene("SandboxScene", 1.0f));
    EXPECT_EQ(Find("AdCard"), nullptr);
}

} // namespace
