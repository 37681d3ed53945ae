// The road a player takes from the menu into the story house, through the real scenes.

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "Scripts/services/ReviewRequestManager.h"
#include "engine/core/GameObject.h"
#include "engine/services/AnalyticsRecorder.h"
#include "tests/fixtures/GameTest.h"

using namespace engine;

namespace {

class MenuSceneTest : public GameTest {};

TEST_F(MenuSceneTest, PlaySkipAndTheStoryHouseFadesItsRadioIn) {
    ASSERT_TRUE(LoadScene("MainMenu"));
    Step();
    Press(*Find("MenuCanvas/PlayButton"));
    ASSERT_TRUE(StepUntilScene("CutSceneSantaDrop", 1.0f));
    StepSeconds(0.5f);
    Press(*Find("SkipCanvas/SkipButton"));
    ASSERT_TRUE(StepUntilScene("StoryScene", 0.1f));
    EXPECT_EQ(GetAnalytics().Describe(),
              (std::vector<std::string>{"A:start", "A:StartStoryScene", "B:StartStoryScene", "B:flush"}));

    GameObject* casual = Find("House/LivingRoom/Radio/Casual");
    ASSERT_NE(casual, nullptr);
    AudioSource& calm = *casual->GetComponent<AudioSource>();
    EXPECT_LT(calm.GetVolume(), 0.2f) << "the calm track starts quiet";
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(calm.GetVolume(), 1.0f);
    EXPECT_TRUE(calm.IsPlaying());

    // The menu's review manager came along; the story house's own copy stood down.
    const auto managers = FindObjectsOfType<ReviewRequestManager>();
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_TRUE(managers[0]->GetGameObject().IsPersistent()) << "the menu's manager came along";
}

} // namespace
