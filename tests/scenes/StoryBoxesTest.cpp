// Boxes and the first-run tutorial in the story house: Granny never sees a hidden cat, the
// tutorial's two stages and its saved preference, the mark's clamps, and the scripted first run
// that knocks the pot, hides in a box and gets out past the review prompt.

#include <algorithm>
#include <string>
#include <vector>

#include "Scripts/flow/Tutorial.h"
#include "Scripts/granny/Granny.h"
#include "Scripts/granny/GrannyStory.h"
#include "Scripts/objects/FlowerPot.h"
#include "Scripts/player/Box.h"
#include "Scripts/player/CatPlayer.h"
#include "engine/core/Prefs.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/fixtures/GameTest.h"
#include "tests/fixtures/StandInReviewStore.h"
#include "tests/fixtures/TestDataDir.h"

using namespace engine;

namespace {

// Plays the story house through its real scene while keeping saved preferences in a folder that
// the tests can read back. Settings are built from the fixture's fields, so a test that wants a
// fresh run or another screen size calls TearDown and then SetUp, and must load the scene again.
// The helpers look their objects up on every call, because such a restart replaces them. Those
// that return references need the scene loaded first, as they dereference without checking.
class StoryBoxesTest : public GameTest {
protected:
    // Preferences go to a data folder of the test's own, so that what reaches the disk is seen.
    Settings MakeSettings() override {
        Settings settings = GameTest::MakeSettings();
        // Emptying the folder makes each restart a first run. Without it, the second pass of a
        // looping test would find the keys that the first pass saved.
        dataDir.Clear();
        settings.dataDir = dataDir.Get();
        settings.screenWidth = screenWidth;
        settings.screenHeight = screenHeight;
        return settings;
    }
    void Play(const char* script) {
        std::string error;
        // A failed ASSERT returns from this helper only, and the calling test goes on without its
        // script.
        ASSERT_TRUE(Input::GetSystem().Configure(SceneScript(script), "", error)) << error;
    }
    // Opens a second Prefs on the folder, so it sees what was written out and not what the running
    // game holds in memory. Only the key's presence counts, so a stored 0 also gives true.
    bool OnDisk(const char* key) const { return Prefs(dataDir.Get()).GetAll().count(key) == 1; }
    // A path that finds nothing gives false as well, so expecting false does not prove that the
    // object exists.
    static bool Active(const char* path) {
        GameObject* object = Find(path);
        return object != nullptr && object->IsActiveInHierarchy();
    }
    static Tutorial& Tut() { return *Tutorial::Instance.Get(); }
    static CatPlayer& Cat() { return *CatPlayer::Instance.Get(); }
    static Transform& Pot() { return Find("House/LivingRoom/FlowerPot")->GetTransform(); }
    static Vector2 Mark() {
        return dynamic_cast<RectTransform&>(Find("Tutorial/Canvas/HintMark")->GetTransform())
            .GetAnchoredPosition();
    }

    TestDataDir dataDir{"catgame-boxes-"};
    // A new size takes effect only after a restart. The clamp figures in the first-run test are
    // written for 1280.
    int screenWidth = 1280;
    int screenHeight = 720;
};

// The second pass is the control: the same spot and the same call, but no hiding. It shows that
// Granny does spot the cat from there, so the silence of the first pass means something.
TEST_F(StoryBoxesTest, GrannyCalledToTheBoxNeverSeesTheCatHidingInIt) {
    for (const bool hidden : {true, false}) {
        SCOPED_TRACE(hidden ? "in the box" : "beside it, as a control");
        TearDown();
        SetUp();
        // Set after SetUp, which clears the data folder, and before the load, so that the scene
        // starts with the tutorial already done.
        Prefs::SetInt("TutorialComplete", 1);
        ASSERT_TRUE(LoadScene("StoryScene"));
        Step();
        const Vector3 box = Find("HidingBoxes/LivingRoomBox")->GetTransform().GetPosition();
        Cat().GetTransform().SetPosition(Vector3(box.x + 0.6f, 0.02f, box.z));
        StepSeconds(0.4f);
        if (hidden) {
            ASSERT_TRUE(Find("PlayInterface/BoxButtons/HideButton")->GetComponent<Image>()->IsEnabled());
            Press(*Find("PlayInterface/BoxButtons/HideButton"));
            ASSERT_TRUE(Cat().GetInBox());
        }
        auto& granny = *dynamic_cast<GrannyStory*>(Granny::Instance.Get());
        granny.CallGranny(box);
        // With the cat hidden this runs to its limit of 1200 frames, 20 s at 60 a second; in the
        // control it ends at the first sighting.
        const bool spotted = StepUntil([&] { return granny.catSpotted; }, 60 * 20);
        EXPECT_EQ(spotted, !hidden);
        if (hidden) {
            EXPECT_TRUE(Cat().GetInBox());
        }
    }
}

TEST_F(StoryBoxesTest, WithThePreferenceTheTutorialNeverShowsAndItsColliderIsOffFromTheFirstFrame) {
    Prefs::SetInt(Tutorial::kTutorialComplete, 1);
    ASSERT_TRUE(LoadScene("StoryScene"));
    Step();
    EXPECT_FALSE(Active("Tutorial/TutorialCollider"));
    EXPECT_TRUE(Tut().tutorialComplete);
    // Checked after every frame for two seconds, so that a hint flashing up for a single frame is
    // caught too.
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        ASSERT_FALSE(Active("Tutorial/Canvas/HintText1") || Active("Tutorial/Canvas/HintText2") ||
                     Active("Tutorial/Canvas/HintMark"));
    }
    EXPECT_FALSE(Tut().tutorialActive);
}

TEST_F(StoryBoxesTest, TheFirstRunKnocksThePotThenHidesAndSavesThePreferenceAtOnce) {
    StandInReviewStore store(ReviewMode::Ok);
    ASSERT_TRUE(LoadScene("StoryScene"));
    Play("FirstRunBoxes.json");
    Step();
    EXPECT_TRUE(Active("Tutorial/Canvas/HintText1"));
    EXPECT_TRUE(Active("Tutorial/Canvas/HintMark"));
    EXPECT_TRUE(Active("Tutorial/TutorialCollider"));
    EXPECT_EQ(Tut().tutorialStage, 0);

    ASSERT_TRUE(StepUntil([] { return Tut().tutorialStage == 1; }, 200)) << "the script knocks the pot";
    EXPECT_TRUE(Find("House/LivingRoom/FlowerPot")->GetComponent<FlowerPot>()->activated);
    EXPECT_FALSE(Active("Tutorial/Canvas/HintText1"));
    EXPECT_TRUE(Active("Tutorial/Canvas/HintText2"));
    // The stage changes within a step; one more frame lets the mark follow its new target before
    // it is measured.
    Step();
    const Vector3 box = Camera::GetMain()->WorldToScreenPoint(
        Find("HidingBoxes/LivingRoomBox")->GetTransform().GetPosition());
    // The clamp runs from 25.6 to 887.04 pixels: 0.02 * 1280, and 1280 - 392.96. A box projected
    // at x = 1000 would put the mark at 887.04.
    EXPECT_NEAR(Mark().x, std::clamp(box.x, 0.02f * 1280, 1280 - 0.307f * 1280), 1.0f)
        << "the mark moved to the box";

    ASSERT_TRUE(StepUntil([] { return Tut().tutorialComplete; }, 200)) << "the script hides in the box";
    EXPECT_TRUE(Cat().GetInBox());
    EXPECT_EQ(Tut().tutorialStage, 2);
    // No step lies between the stage's end and this read, so a save put off to a later frame would
    // fail here.
    EXPECT_TRUE(OnDisk(Tutorial::kTutorialComplete)) << "saved in the same frame";
    EXPECT_FALSE(Active("Tutorial/Canvas/HintText2"));
    EXPECT_FALSE(Active("Tutorial/Canvas/HintMark"));
    EXPECT_FALSE(Active("Tutorial/TutorialCollider"));
}

TEST_F(StoryBoxesTest, ACatAlreadyInABoxWhenTheSecondStageBeginsEndsTheTutorial) {
    ASSERT_TRUE(LoadScene("StoryScene"));
    Step();
    // Any box counts, not only the one the mark points at.
    Find("HidingBoxes/HallBox")->GetComponent<Box>()->HideInBox(true);
    StepSeconds(0.5f);
    EXPECT_EQ(Tut().tutorialStage, 0) << "the pot comes first";
    Find("House/LivingRoom/FlowerPot")->GetComponent<FlowerPot>()->ActWithObject();
    // Three frames leave room for the pot to end the first stage and for the box to end the
    // second, with no further press.
    EXPECT_TRUE(StepUntil([] { return Tut().tutorialComplete; }, 3));
    EXPECT_TRUE(OnDisk(Tutorial::kTutorialComplete));
}

TEST_F(StoryBoxesTest, TheMarkStaysOnAThousandByFiveHundredScreenAndParksRightForATargetBehind) {
    // The sizes are only read while the settings are built, hence the restart right after.
    screenWidth = 1000;
    screenHeight = 500;
    TearDown();
    SetUp();
    ASSERT_TRUE(LoadScene("StoryScene"));
    Step();
    const Transform& view = Camera::GetMain()->GetTransform();
    // Copied once, so the targets are all placed around the camera's position at this moment.
    const Vector3 eye = view.GetPosition();
    struct Case {
        const char* name;
        Vector3 offset; // along the view's right, up and forward
        float x;        // expected, or -1 for "anywhere in the band"
        float y;
    };
    // On this screen the band is 20 to 693 across (1000 - 307) and 25 to 335 in height. The two
    // targets behind lie on opposite sides, yet both expect 693: the side is fixed and does not
    // come from the projection.
    const std::vector<Case> cases = {
        {"straight ahead: the centre", Vector3(0, 0, 3), 500, 250},
        {"far left", Vector3(-30, 0, 3), 20, 250},
        {"far right", Vector3(30, 0, 3), 693, 250},
        {"high above", Vector3(0, 30, 3), 500, 335},
        {"far below", Vector3(0, -30, 3), 500, 25},
        {"behind", Vector3(-1, 0, -3), 693, 250},
        {"behind and low", Vector3(1, -2, -0.5f), 693, -1},
        {"at the camera", Vector3(0, 0, 0), -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first stage is still running, so the mark points at the pot. Offset (30, 0, 3) puts
        // it 30 to the right and only 3 ahead, far off the screen, and the mark stops at 693.
        Pot().SetPosition(eye + view.GetRight() * c.offset.x + view.GetUp() * c.offset.y +
                          view.GetForward() * c.offset.z);
        Step();
        const Vector2 mark = Mark();
        // The band is checked in every case. At zero depth it is the only check, and a NaN would
        // fail it, since comparisons with NaN are false.
        EXPECT_GE(mark.x, 20.0f);
        EXPECT_LE(mark.x, 693.0f + 1e-3f);
        EXPECT_GE(mark.y, 25.0f);
        EXPECT_LE(mark.y, 335.0f + 1e-3f);
        if (c.x >= 0) {
            EXPECT_NEAR(mark.x, c.x, 0.5f);
        }
        if (c.y >= 0) {
            EXPECT_NEAR(mark.y, c.y, 0.5f);
        }
    }
}

TEST_F(StoryBoxesTest, TheScriptedFirstRunGetsOutOfTheBoxWhetherOrNotTheLaunchSucceeds) {
    for (const ReviewMode mode : {ReviewMode::Ok, ReviewMode::FailLaunch}) {
        const bool ok = mode == ReviewMode::Ok;
        SCOPED_TRACE(ok ? "ok" : "fail-launch");
        TearDown();
        SetUp();
        // Made anew for each mode after the restart, and gone at the end of the pass, before the
        // next TearDown.
        StandInReviewStore store(mode);
        ASSERT_TRUE(LoadScene("StoryScene"));
        Play("FirstRunBoxes.json");
        bool wasInBox = false;
        // Plays all 360 frames without stopping early, so the checks below see the state after the
        // whole script. The flag remembers the hiding, which is over by then.
        for (int frame = 0; frame < 360; ++frame) {
            Step();
            wasInBox = wasInBox || Cat().GetInBox();
        }
        EXPECT_TRUE(wasInBox);
        EXPECT_FALSE(Cat().GetInBox()) << "out after the second press";
        // The request is remembered only when the launch succeeded, while the tutorial's own key
        // must be there in both modes.
        EXPECT_EQ(OnDisk("reviewRequested"), ok);
        EXPECT_TRUE(OnDisk(Tutorial::kTutorialComplete));
    }
}

} // namespace
