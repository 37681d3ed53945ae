// The cut scenes: the loader with and without an interstitial, the intro's skip button and its
// arrows, the intro's own end, and the end scenes' interface with its way back to the menu.

#include <ostream>
#include <string>

#include "Scripts/flow/SceneLoader.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/flow/FlowTest.h"

using namespace engine;

namespace {

class CutSceneTest : public FlowTest {
protected:
    static int ArrowsShown() {
        int shown = 0;
        for (const char* arrow : {"Arrow1", "Arrow2", "Arrow3"}) {
            GameObject* object = Find(std::string("SkipCanvas/SkipButton/") + arrow);
            // A missing arrow counts as not shown, just like a disabled one. A result of 0
            // therefore doesn't prove that the arrows exist, while 3 does.
            if (object != nullptr && object->GetComponent<Image>()->IsEnabled())
                ++shown;
        }
        return shown;
    }
};

// Without an ad ready the interstitial's continuation runs at once: both loaders load in the frame
// they are asked.
class SceneLoaderTest : public FlowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SceneLoaderTest, LoadsTheSceneInTheFrameItIsAsked) {
    // The parameter is spliced in as a bare JSON literal, so the text ends in "showads": true or
    // "showads": false and the loader reads a boolean.
    AddScene("Cut", std::string(R"({ "name": "Cut", "objects": [ { "name": "Loader", "components": [
        { "type": "SceneLoader", "sceneName": "Next", "showads": )") +
                        (GetParam() ? "true" : "false") + " } ] } ] }");
    AddScene("Next", R"({ "name": "Next", "objects": [ { "name": "Room" } ] })");
    ASSERT_TRUE(Open("Cut"));
    Step();
    Get<::SceneLoader>("Loader").LoadScene();
    // The call only queues the load; the scene changes in the following Step. The pending flag is
    // what shows that no ad held the request back.
    EXPECT_TRUE(SceneManager::HasPendingLoad());
    Step();
    EXPECT_EQ(ActiveScene(), "Next");
}

INSTANTIATE_TEST_SUITE_P(ShowAds, SceneLoaderTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "WithAds" : "WithoutAds");
                         });

TEST_F(CutSceneTest, TheSkipArrowsShowATenthOfASecondIntoTheIntro) {
    ASSERT_TRUE(Open("CutSceneSantaDrop"));
    const float start = Time::GetTime();
    Step();
    // After n frames the elapsed time is n/60 s, so the loop checks frames 1 to 5 and stops at the
    // sixth, 0.1 s. The small tolerance keeps a rounded sum just below 0.1 from adding another
    // round, in which the arrows might already show.
    while (Time::GetTime() - start < 0.1f - 1e-4f) {
        EXPECT_EQ(ArrowsShown(), 0) << Time::GetTime() - start << " s in";
        Step();
    }
    Step();
    EXPECT_EQ(ArrowsShown(), 3);
}

TEST_F(CutSceneTest, TheSkipButtonLeavesTheIntroForTheStoryHouse) {
    ASSERT_TRUE(Open("CutSceneSantaDrop"));
    StepSeconds(0.5f);
    Press(*Find("SkipCanvas/SkipButton"));
    // The limit is far shorter than the intro, which is still playing after 7 s, so only the
    // button can have caused this change.
    EXPECT_TRUE(StepUntilScene("StoryScene", 0.1f));
}

TEST_F(CutSceneTest, TheIntroEndsInTheStoryHouseByItself) {
    ASSERT_TRUE(Open("CutSceneSantaDrop"));
    StepSeconds(7.0f);
    EXPECT_EQ(ActiveScene(), "CutSceneSantaDrop") << "the intro plays for a few seconds";
    // Exactly one play each: a cue that is skipped and one that fires twice both fail.
    for (const char* clip : {"sleighBells", "boxThump", "doorbell", "meow"})
        EXPECT_EQ(GetSounds().CountPlays(clip), 1) << clip;
    // Together with the check above, this places the intro's own end between 7 and 8 s after
    // opening.
    EXPECT_TRUE(StepUntilScene("StoryScene", 1.0f));
}

// Each end scene shows its interface when its timeline signals, and its button leads back to
// the menu.
struct EndCase {
    const char* scene;
    const char* title;
};

// GoogleTest finds this by argument-dependent lookup and prints the scene name for a failing case,
// instead of the struct's raw bytes.
void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.scene;
}

class EndSceneTest : public FlowTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndSceneTest, TheSignalShowsTheEndCanvasWhoseButtonGoesToTheMenu) {
    ASSERT_TRUE(Open(GetParam().scene));
    Step();
    EXPECT_EQ(Find("EndCanvas"), nullptr) << "hidden until the signal";
    StepSeconds(2.5f);
    // The signal has to fall within these 2.5 s. The check is an ASSERT because the lines below
    // use objects under the canvas.
    ASSERT_NE(Find("EndCanvas"), nullptr);
    EXPECT_EQ(Get<Text>("EndCanvas/Title").GetText(), GetParam().title);
    Press(*Find("EndCanvas/MenuButton"));
    EXPECT_TRUE(StepUntilScene("MainMenu", 0.1f));
}

INSTANTIATE_TEST_SUITE_P(Ends, EndSceneTest,
                         ::testing::Values(EndCase{"CutScene3", "THE GINGER CAT WINS!"},
                                           EndCase{"CutScene4", "THE BLACK CAT WINS!"}),
                         [](const ::testing::TestParamInfo<EndCase>& param) {
                             // Test names allow only letters, digits and underscores and must be
                             // unique, which the scene names satisfy.
                             return std::string(param.param.scene);
                         });

} // namespace
