// Granny catches the cat in the story house: the catch counts once, the screen fades to black, the
// cat's punishment plays through its own camera while the house is hidden, and the house comes back
// as it was; the third catch ends the story with the black cat's end scene.

#include <cmath>
#include <string>
#include <vector>

#include "Scripts/player/CatPlayer.h"
#include "Scripts/flow/GrannyMoodFace.h"
#include "Scripts/services/AdManager.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/services/AnalyticsRecorder.h"
#include "engine/services/FullScreenAd.h"
#include "engine/services/LocalAdService.h"
#include "engine/timeline/Timeline.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/scenes/StoryTest.h"

using namespace engine;

namespace {

class StoryPunishmentTest : public StoryTest {
protected:
    void PlayScript() {
        std::string error;
        ASSERT_TRUE(Input::GetSystem().Configure(SceneScript("StoryGrannyCatch.json"), "", error)) << error;
    }
    static GameObject& Punishment() { return *CutScenes().cutSceneAnimationPlayerCat; }
    static GameObject& CatObject() { return CatPlayer::Instance->GetGameObject(); }
    static bool GoodMood() { return Counter().grannyAnimator->GetBool("GoodMood"); }
    /// The colour of Granny's face on the catch bar.
    static Color Face() { return Find("CatchBar/Bar/GrannyFace")->GetComponent<Image>()->color; }
    /// A noise right beside the cat: she comes, sees it and catches it.
    static void NoiseBesideTheCat() { Granny().CallGranny(CatObject().GetTransform().GetPosition()); }
};

TEST_F(StoryPunishmentTest, ACatchCountsOnceFadesToThePunishmentAndTheHouseComesBack) {
    PlayScript();
    GrannyStory& granny = Granny();
    const GrannyMoodFace& face = *Find("CatchBar")->GetComponent<GrannyMoodFace>();
    EXPECT_EQ(Face(), face.calmColor);
    ASSERT_TRUE(StepUntil([&] { return granny.chasingCat; }, 60 * 25));
    Step(3);
    EXPECT_FALSE(GoodMood()) << "the mood animator follows her anger";
    EXPECT_EQ(Face(), face.crossColor);

    // The catch frame raises the count; the fade waits for the end of the 0.5 s carry.
    ASSERT_TRUE(StepUntil([&] { return granny.aimed; }, 60 * 20));
    EXPECT_EQ(Counter().badCountGingerCat, 1);
    EXPECT_FLOAT_EQ(Counter().gingerCatRectTransform->GetAnchoredPosition().x, 172.0f);
    EXPECT_FALSE(DarkImage().IsActiveSelf());

    // A noise and a hit on her head while she holds the cat change nothing.
    granny.CallGranny(CatObject().GetTransform().GetPosition());
    granny.HitByCat();
    granny.ForceCheckForCat();
    ASSERT_TRUE(StepUntil([&] { return DarkImage().IsActiveSelf(); }, 40));
    Image& dark = *CutScenes().darkImage;
    EXPECT_LT(dark.color.a, 0.05f);
    StepSeconds(1.0f);
    EXPECT_GT(dark.color.a, 0.3f);
    EXPECT_LT(dark.color.a, 1.0f);
    EXPECT_FALSE(Punishment().IsActiveSelf());

    // Black: the punishment shows through its own camera while the overlay clears.
    ASSERT_TRUE(StepUntil([&] { return Punishment().IsActiveSelf(); }, 70));
    EXPECT_FLOAT_EQ(dark.color.a, 1.0f);
    for (const Ref<GameObject>* hidden :
         {&CutScenes().granny, &CutScenes().cat, &CutScenes().canvasSleepEyes, &CutScenes().canvas})
        EXPECT_FALSE((*hidden)->IsActiveSelf()) << (*hidden)->GetName();
    Camera* stageCamera = Punishment().GetComponentInChildren<Camera>();
    ASSERT_NE(stageCamera, nullptr);
    EXPECT_EQ(Camera::GetRendering(), stageCamera);
    StepSeconds(1.05f);
    EXPECT_FLOAT_EQ(dark.color.a, 0.0f);
    EXPECT_TRUE(DarkImage().IsActiveSelf()) << "the clear overlay stays until the restore";

    // Its end restores the house in the same frame: no ad is ready.
    Transform& cat = CatObject().GetTransform();
    cat.SetEulerAngles(Vector3(20.0f, 75.0f, 10.0f));
    Timeline& timeline = *Punishment().GetComponent<Timeline>();
    ASSERT_TRUE(timeline.IsPlaying());
    ASSERT_TRUE(StepUntil([&] { return !timeline.IsPlaying(); }, 60 * 5));
    EXPECT_EQ(GetSounds().CountPlays("slipperSwat"), 3);
    EXPECT_FALSE(Punishment().IsActiveSelf());
    EXPECT_FALSE(DarkImage().IsActiveSelf());
    EXPECT_TRUE(CatObject().IsActiveSelf());
    EXPECT_TRUE(granny.GetGameObject().IsActiveSelf());
    EXPECT_TRUE(CutScenes().canvas->IsActiveSelf());
    EXPECT_TRUE(CutScenes().canvasSleepEyes->IsActiveSelf());
    EXPECT_EQ(granny.grannyMood, GrannyMood::Normal);
    EXPECT_FALSE(granny.aimed);
    EXPECT_TRUE(CatObject().GetComponent<CharacterController>()->IsEnabled());
    const Vector3 euler = cat.GetEulerAngles();
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 75.0f, 1e-3f);
    EXPECT_NE(Camera::GetRendering(), stageCamera);
    EXPECT_EQ(Camera::GetRendering(), Camera::GetMain());

    // One catch, one count, one punishment.
    StepSeconds(3.0f);
    EXPECT_EQ(Counter().badCountGingerCat, 1);
    EXPECT_FALSE(Punishment().IsActiveSelf());
    EXPECT_TRUE(GoodMood());
    EXPECT_EQ(Face(), face.calmColor);
    EXPECT_TRUE(requestedScenes.empty());
}

TEST_F(StoryPunishmentTest, TheThirdCatchEndsTheStoryWithTheBlackCatsScene) {
    PlayScript();
    GrannyStory& granny = Granny();
    for (int catches = 1; catches <= 3; ++catches) {
        if (catches > 1)
            NoiseBesideTheCat();
        ASSERT_TRUE(StepUntil([&] { return granny.aimed; }, 60 * 40)) << "catch " << catches;
        EXPECT_EQ(Counter().badCountGingerCat, catches);
        if (catches == 3)
            break;
        // Every punishment plays from its start.
        ASSERT_TRUE(StepUntil([&] { return Punishment().IsActiveSelf(); }, 60 * 3));
        EXPECT_LT(Punishment().GetComponent<Timeline>()->GetTime(), 0.05f);
        ASSERT_TRUE(StepUntil([&] { return !Punishment().IsActiveSelf(); }, 60 * 6));
        EXPECT_TRUE(requestedScenes.empty());
    }
    EXPECT_FLOAT_EQ(Counter().gingerCatRectTransform->GetAnchoredPosition().x, Counter().rightXPos);

    // After the carry: no fade, straight to the end scene.
    bool faded = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (!requestedScenes.empty())
                return true;
            faded = faded || DarkImage().IsActiveSelf();
            return false;
        },
        60));
    EXPECT_FALSE(faded);
    EXPECT_EQ(requestedScenes, std::vector<std::string>{"CutScene4"});
    EXPECT_EQ(Sent(AnalyticsService::A, "StorySceneCompleteBlackCatWin"), 1);
    EXPECT_EQ(Sent(AnalyticsService::B, "StorySceneCompleteBlackCatWin"), 1);
}

// With the menu's ad manager about and ads that show, the end of a punishment shows an
// interstitial first, and the house comes back only when it has closed.
class StoryPunishmentAdTest : public StoryPunishmentTest {
protected:
    Settings MakeSettings() override {
        Settings settings = StoryPunishmentTest::MakeSettings();
        settings.ads = AdsMode::Ready;
        return settings;
    }
};

TEST_F(StoryPunishmentAdTest, ThePunishmentsEndWaitsForTheInterstitialToClose) {
    GameObject* ads = CreateObject("AdManager");
    ads->AddComponent<AdManager>();
    ads->AddComponent<InterstitialAd>();
    ads->AddComponent<RewardedAd>();
    PlayScript();
    ASSERT_TRUE(StepUntil([&] { return Granny().aimed; }, 60 * 25));
    ASSERT_TRUE(StepUntil([&] { return Punishment().IsActiveSelf(); }, 60 * 3));
    Timeline& timeline = *Punishment().GetComponent<Timeline>();
    ASSERT_TRUE(StepUntil([&] { return !timeline.IsPlaying(); }, 60 * 6));
    Step();
    EXPECT_TRUE(Time::IsPaused()) << "the interstitial is up";
    EXPECT_EQ(GetAnalytics().Count(AnalyticsService::B, AnalyticsCall::Event, "Interstitial"), 1);
    EXPECT_FALSE(CatObject().IsActiveSelf()) << "the house waits for the ad";

    Step(LocalAdService::kTimedFrames);
    EXPECT_FALSE(Time::IsPaused());
    EXPECT_TRUE(CatObject().IsActiveSelf());
    EXPECT_TRUE(CutScenes().canvas->IsActiveSelf());
    EXPECT_EQ(Granny().grannyMood, GrannyMood::Normal);
    EXPECT_TRUE(CatObject().GetComponent<CharacterController>()->IsEnabled());
}

} // namespace
