// The catch counter of the story house and the end of the story: the icons along the catch bar, the
// developer keys, and what a catch at the limit does for each cat.

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/services/AnalyticsRecorder.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/scenes/StoryTest.h"

using namespace engine;

namespace {

class StoryCatchCounterTest : public StoryTest {
protected:
    static float IconX(const Ref<Image>& icon) {
        return icon->GetGameObject().GetComponent<RectTransform>()->GetAnchoredPosition().x;
    }
    static int SiblingIndex(const Ref<Image>& icon) { return icon->GetTransform().GetSiblingIndex(); }
    void Press(KeyCode key) {
        KeyDown(key);
        Step();
        KeyUp(key);
        Step();
    }
};

TEST_F(StoryCatchCounterTest, EachKeyMovesItsCatAThirdOfTheBarAndTheLimitStopsIt) {
    BadsCount& counter = Counter();
    ASSERT_FLOAT_EQ(counter.leftXPos, 36.0f);
    ASSERT_FLOAT_EQ(counter.rightXPos, 444.0f);
    ASSERT_FLOAT_EQ(counter.maxBadCount, 3.0f);
    const float blackY = counter.blackCatRectTransform->GetAnchoredPosition().y;
    const float gingerY = counter.gingerCatRectTransform->GetAnchoredPosition().y;

    // Catches so far -> where both icons stand; past the limit they stay at its end.
    const std::vector<float> expected{36.0f, 172.0f, 308.0f, 444.0f, 444.0f};
    EXPECT_FLOAT_EQ(IconX(counter.gingerCatImage), expected[0]);
    for (int count = 1; count < static_cast<int>(expected.size()); ++count) {
        Press(KeyCode::G);
        Press(KeyCode::B);
        EXPECT_EQ(counter.badCountGingerCat, count);
        EXPECT_EQ(counter.badCountBlackCat, count);
        EXPECT_FLOAT_EQ(IconX(counter.gingerCatImage), expected[count]) << count << " catches";
        EXPECT_FLOAT_EQ(IconX(counter.blackCatImage), expected[count]) << count << " catches";
    }
    EXPECT_FLOAT_EQ(counter.blackCatRectTransform->GetAnchoredPosition().y, blackY);
    EXPECT_FLOAT_EQ(counter.gingerCatRectTransform->GetAnchoredPosition().y, gingerY);

    // The keys count and nothing else: no fade, no end of the story.
    EXPECT_FALSE(DarkImage().IsActiveSelf());
    EXPECT_TRUE(requestedScenes.empty());
    EXPECT_TRUE(GetAnalytics().GetCalls().empty());

    // Both keys in one frame: ginger first, both counted.
    KeyDown(KeyCode::G);
    KeyDown(KeyCode::B);
    Step();
    EXPECT_EQ(counter.badCountGingerCat, 5);
    EXPECT_EQ(counter.badCountBlackCat, 5);
}

TEST_F(StoryCatchCounterTest, TheCatCaughtMoreOftenIsDrawnOnTopAndEqualCountsKeepTheOrder) {
    BadsCount& counter = Counter();
    const auto onTop = [&] {
        return SiblingIndex(counter.gingerCatImage) > SiblingIndex(counter.blackCatImage) ? "ginger"
                                                                                          : "black";
    };
    ASSERT_STREQ(onTop(), "ginger");
    struct Case {
        KeyCode key;
        const char* top;
    };
    const Case cases[] = {
        {KeyCode::B, "black"},  // 0 : 1
        {KeyCode::G, "black"},  // 1 : 1, equal: unchanged
        {KeyCode::G, "ginger"}, // 2 : 1
        {KeyCode::B, "ginger"}, // 2 : 2, equal: unchanged
        {KeyCode::B, "black"},  // 2 : 3
    };
    for (const Case& c : cases) {
        Press(c.key);
        EXPECT_STREQ(onTop(), c.top) << counter.badCountGingerCat << " : " << counter.badCountBlackCat;
    }
}

TEST_F(StoryCatchCounterTest, APlayerCatchAtTheLimitEndsTheStoryAtOnceWithTheBlackCatsScene) {
    for (int i = 0; i < 3; ++i)
        Press(KeyCode::G);
    // No timed change starts: neither the overlay's fade nor the radio's.
    const int changes = Tweens::GetActiveCount();

    CutScenes().StartCutSceneWithPlayerCat();
    EXPECT_FALSE(DarkImage().IsActiveSelf());
    EXPECT_EQ(Sent(AnalyticsService::A, "StorySceneCompleteBlackCatWin"), 1);
    EXPECT_EQ(Sent(AnalyticsService::B, "StorySceneCompleteBlackCatWin"), 1);
    EXPECT_EQ(GetAnalytics().Count(AnalyticsService::B, AnalyticsCall::Flush), 1);
    EXPECT_EQ(Tweens::GetActiveCount(), changes);
    Step();
    EXPECT_EQ(requestedScenes, std::vector<std::string>{"CutScene4"});
    EXPECT_EQ(SceneManager::GetActiveScene().GetName(), "CutScene4");
}

TEST_F(StoryCatchCounterTest, TheRivalsLimitIsTestedOnlyOnceTheScreenIsBlack) {
    // Below the limit after the raise: the rival's punishment. At it: the ginger cat's end scene.
    Press(KeyCode::B);
    CutScenes().StartCutSceneWithEnemyCat();
    Counter().AddBadCountBlackCat();
    EXPECT_TRUE(DarkImage().IsActiveSelf());
    StepSeconds(2.05f);
    EXPECT_TRUE(CutScenes().cutSceneAnimationEnemyCat->IsActiveSelf());
    EXPECT_FALSE(CutScenes().cutSceneAnimationPlayerCat->IsActiveSelf());
    EXPECT_FALSE(CutScenes().granny->IsActiveSelf());
    EXPECT_TRUE(requestedScenes.empty());

    CutScenes().CutSceneEnded();
    CutScenes().StartCutSceneWithEnemyCat();
    Counter().AddBadCountBlackCat();
    EXPECT_EQ(Counter().badCountBlackCat, 3);
    StepSeconds(1.9f);
    EXPECT_TRUE(DarkImage().IsActiveSelf()) << "the fade to black runs first";
    EXPECT_TRUE(requestedScenes.empty());
    EXPECT_EQ(Sent(AnalyticsService::A, "StorySceneCompleteGingerCatWin"), 0);
    StepSeconds(0.2f);
    EXPECT_EQ(Sent(AnalyticsService::A, "StorySceneCompleteGingerCatWin"), 1);
    EXPECT_EQ(Sent(AnalyticsService::B, "StorySceneCompleteGingerCatWin"), 1);
    EXPECT_EQ(requestedScenes, std::vector<std::string>{"CutScene3"});
}

} // namespace
