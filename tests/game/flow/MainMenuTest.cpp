// The main menu: the mode button, the play button's two roads, and the menu music's volumes.

#include <ostream>
#include <string>
#include <vector>

#include "Scripts/flow/MainMenu.h"
#include "Scripts/flow/SceneTransition.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Prefs.h"
#include "engine/packs/ScreenFade.h"
#include "engine/services/AnalyticsRecorder.h"
#include "engine/services/BannerView.h"
#include "engine/ui/Text.h"
#include "tests/game/flow/FlowTest.h"

using namespace engine;

namespace {

using Strings = std::vector<std::string>;

// Each test starts in the opened menu, with an empty analytics record and a visible banner.
class MainMenuTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        ASSERT_TRUE(Open("MainMenu"));
        Step();
        // The menu's ad manager starts service A as soon as the ad service has started.
        ASSERT_EQ(Reports(), (Strings{"A:start"}));
        // The start call is dropped here, so the reports a test compares hold only what its own
        // presses caused.
        GetAnalytics().Clear();
        // Shown by hand, so that a later check for a hidden banner proves that the play button hid
        // it.
        BannerView::Show();
    }
    void PressMode() { Press(*Find("MenuCanvas/ModeButton")); }
    void PressPlay() { Press(*Find("MenuCanvas/PlayButton")); }
    std::string Label() { return Get<Text>("MenuCanvas/ModeButton/ModeText").GetText(); }
    std::string Target() { return Get<SceneTransition>("MenuCanvas/PlayButton").scene; }
    // A missing object counts as hidden, and an active one below an inactive parent does too.
    static bool Shown(const char* path) {
        GameObject* object = Find(path);
        return object != nullptr && object->IsActiveInHierarchy();
    }
    // The mode, its label, its background alone and the play button's scene.
    void ExpectLook(GameMode mode) {
        const bool story = mode == GameMode::Story;
        EXPECT_EQ(MainMenu::Instance->gameMode, mode);
        EXPECT_EQ(Label(), story ? "STORY" : "SANDBOX");
        // The two backgrounds are checked with opposite expectations, so showing both or neither
        // fails in either mode.
        EXPECT_EQ(Shown("MenuCanvas/BgStory"), story);
        EXPECT_EQ(Shown("MenuCanvas/BgSandbox"), !story);
        EXPECT_EQ(Target(), story ? "CutSceneSantaDrop" : "SandboxScene");
    }
    // Null when there is no fade object as well as when the object lacks the component, so tests
    // assert on it before they read its scene.
    static ScreenFade* Fade() {
        GameObject* fade = Find("ScreenFade");
        return fade != nullptr ? fade->GetComponent<ScreenFade>() : nullptr;
    }
};

TEST_F(MainMenuTest, TheModeButtonTogglesSandboxAndBackToStory) {
    ASSERT_EQ(MainMenu::Instance.Get(), &Get<MainMenu>("MenuCanvas"));
    {
        // The checks sit in a shared helper, so a failure would point to the same line for each
        // call; the trace tells which press it belongs to. The braces end the trace before the
        // next one begins.
        SCOPED_TRACE("the scene opens with the look of story mode");
        ExpectLook(GameMode::Story);
    }
    PressMode();
    {
        SCOPED_TRACE("one press");
        ExpectLook(GameMode::Sandbox);
    }
    PressMode();
    {
        SCOPED_TRACE("two presses");
        ExpectLook(GameMode::Story);
    }
}

TEST_F(MainMenuTest, AModeOutsideTheTwoChangesNothing) {
    // Sandbox is chosen first because story is the opening mode: a bad value that reset the menu
    // to its default would otherwise go unnoticed.
    PressMode();
    MainMenu::Instance->ChangeGameMode(static_cast<GameMode>(7));
    ExpectLook(GameMode::Sandbox);
}

TEST_F(MainMenuTest, StoryPlayFadesIntoTheIntroReportingAndHidingTheBannerInTheFrameOfThePress) {
    // The touch is split by hand instead of using PressPlay, to show that holding the button
    // starts nothing and the release does.
    TouchDown(0, ScreenCentreOf(*Find("MenuCanvas/PlayButton")));
    Step();
    EXPECT_EQ(Fade(), nullptr);
    TouchUp(0);
    Step();
    ASSERT_NE(Fade(), nullptr) << "the fade starts with the press";
    EXPECT_EQ(Fade()->GetScene(), "CutSceneSantaDrop");
    EXPECT_FALSE(BannerView::IsShown());
    EXPECT_EQ(Reports(), (Strings{"A:StartStoryScene", "B:StartStoryScene", "B:flush"}));

    EXPECT_TRUE(StepUntilScene("CutSceneSantaDrop", 0.6f)) << "loaded half way through the fade";
    // One press makes three entries: the event to A, the event to B and B's flush. Still having
    // three after the scene change means that the load reported nothing more.
    EXPECT_EQ(Reports().size(), 3u) << "one report per press";
}

// The sandbox is built elsewhere; a small stand-in of that name is what the fade loads here.
TEST_F(MainMenuTest, SandboxPlayWithNoAdReadyFadesAtOnceAndReportsInTheSameFrame) {
    AddScene("SandboxScene", R"({ "name": "SandboxScene", "objects": [ { "name": "Kitchen" } ] })");
    PressMode();
    PressPlay();
    ASSERT_NE(Fade(), nullptr);
    EXPECT_EQ(Fade()->GetScene(), "SandboxScene");
    EXPECT_FALSE(BannerView::IsShown());
    EXPECT_EQ(Reports(), (Strings{"A:StartSandboxScene", "B:StartSandboxScene", "B:flush"}));

    ASSERT_TRUE(StepUntilScene("SandboxScene", 0.6f));
    EXPECT_NE(Find("Kitchen"), nullptr);
}

TEST_F(MainMenuTest, TheFadeTakesThePressesWhileItShows) {
    PressPlay();
    PressPlay();
    // Six entries would mean that the second press got through to the button.
    EXPECT_EQ(Reports().size(), 3u) << "a second press during the fade starts nothing";
}

// The menu music follows "music_on" alone; "sound_on" sets the global volume; both are on when
// absent.
struct VolumeCase {
    const char* name;
    int musicOn; ///< -1: absent
    int soundOn; ///< -1: absent
    float music;
    float global;
};

void PrintTo(const VolumeCase& c, std::ostream* out) {
    *out << c.name;
}

// Derives from FlowTest and not MainMenuTest, whose SetUp already opens the menu: the preferences
// have to be written before that.
class MenuMusicTest : public FlowTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(MenuMusicTest, TheMenuSetsTheVolumesFromThePreferences) {
    const VolumeCase& c = GetParam();
    // A half is expected by none of the cases, so a menu that left the global volume alone would
    // fail in all of them.
    AudioListener::SetVolume(0.5f);
    // A negative value leaves the key unwritten, which is how the default for an absent preference
    // gets tested.
    if (c.musicOn >= 0)
        Prefs::SetInt("music_on", c.musicOn);
    if (c.soundOn >= 0)
        Prefs::SetInt("sound_on", c.soundOn);
    ASSERT_TRUE(Open("MainMenu"));
    Step();
    AudioSource& music = Get<AudioSource>("MenuMusic");
    EXPECT_FLOAT_EQ(music.GetVolume(), c.music);
    EXPECT_TRUE(music.IsPlaying()) << "a silent source plays on";
    EXPECT_FLOAT_EQ(AudioListener::GetVolume(), c.global);
}

// MusicOff expects a source at 0 under a global volume of 1, and SoundOff the reverse, so mixing
// up the two keys fails both.
INSTANTIATE_TEST_SUITE_P(
    Preferences, MenuMusicTest,
    ::testing::Values(VolumeCase{"BothAbsent", -1, -1, 1.0f, 1.0f}, VolumeCase{"MusicOff", 0, -1, 0.0f, 1.0f},
                      VolumeCase{"SoundOff", -1, 0, 1.0f, 0.0f}, VolumeCase{"BothOn", 1, 1, 1.0f, 1.0f}),
    [](const ::testing::TestParamInfo<VolumeCase>& param) { return std::string(param.param.name); });

} // namespace
