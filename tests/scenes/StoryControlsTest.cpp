// What the player sees of the controls and the paws in the story house: every control shows an
// icon, the acting paw is seen swinging out and back, and a carried thing sits low beside the paw.

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "Scripts/player/CatPlayer.h"
#include "Scripts/player/Carriable.h"
#include "engine/animation/StateSwing.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Icon.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/fixtures/GameTest.h"

using namespace engine;

namespace {

// Loads the story house before each test, and the tests then look at what the loaded objects show:
// icons, their colours, which paw is drawn and where a carried pot lands on the screen. Icon
// lookups go through the two free functions below, while the paw and pot tests step the game and
// read components directly.
class StoryControlsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // A failed load is fatal here, so GoogleTest skips the test body instead of running it
        // without the scene.
        ASSERT_TRUE(LoadScene("StoryScene"));
    }
};

// The icon a control shows: its own image's, or that of a child drawn on it (a labelled button).
const Icon* ShownIcon(const GameObject& control) {
    if (const Image* image = control.GetComponent<Image>(); image != nullptr && image->icon != nullptr)
        return image->icon.get();
    // Reached only when the control's own image is missing or has no icon. The first child image
    // that has one decides.
    for (const Image* image : control.GetComponentsInChildren<Image>(true)) {
        if (image->icon != nullptr)
            return image->icon.get();
    }
    return nullptr;
}

// The fatal asserts leave only this function, so a missing control ends the check of its own list
// while the calling test carries on with its next step.
void ExpectIcons(const char* root, std::initializer_list<const char*> controls) {
    GameObject* object = GameObject::Find(root);
    ASSERT_NE(object, nullptr) << root;
    for (const char* control : controls) {
        Transform* found = object->GetTransform().Find(control);
        ASSERT_NE(found, nullptr) << root << "/" << control;
        const Icon* icon = ShownIcon(found->GetGameObject());
        ASSERT_NE(icon, nullptr) << root << "/" << control << " names no icon";
        EXPECT_FALSE(icon->parts.empty()) << root << "/" << control;
    }
}

TEST_F(StoryControlsTest, EveryControlShowsAnIcon) {
    ExpectIcons("PlayInterface", {"Stick", "Stick/Knob", "JumpButton", "SprintButton", "PawButton",
                                  "TakeThrow/TakeButton", "TakeThrow/ThrowButton", "BoxButtons/HideButton",
                                  "BoxButtons/GetOutButton", "Hint/HintButton"});
}

TEST_F(StoryControlsTest, ButtonsThatFollowAnObjectAreSmallEnoughToSeeItThrough) {
    for (const char* control :
         {"PawButton", "TakeThrow/TakeButton", "TakeThrow/ThrowButton", "BoxButtons/HideButton"}) {
        const GameObject& button =
            GameObject::Find("PlayInterface")->GetTransform().Find(control)->GetGameObject();
        const Vector2 size = button.GetComponent<RectTransform>()->GetSizeDelta();
        // The longer side counts: 100 by 80 passes, 80 by 120 does not.
        EXPECT_LE(std::max(size.x, size.y), 100.0f) << control;
        // The plate under the picture lets the object show through.
        const Icon& icon = *button.GetComponent<Image>()->icon;
        // The plate must be the first part of the icon, and the icon must sit on the button's own
        // image, because children are not searched here.
        EXPECT_LT(icon.parts.front().color.a, 0.3f) << control;
    }
}

TEST_F(StoryControlsTest, TheMenuTheIntroAndTheEndsShowIconsOnTheirControls) {
    ASSERT_TRUE(LoadScene("MainMenu"));
    ExpectIcons("MenuCanvas", {"ModeButton/ArrowLeft", "ModeButton/ArrowRight", "PlayButton", "MusicSwitch",
                               "SoundSwitch"});
    ASSERT_TRUE(LoadScene("CutSceneSantaDrop"));
    ExpectIcons("SkipCanvas", {"SkipButton"});
    for (const char* end : {"CutScene3", "CutScene4"}) {
        ASSERT_TRUE(LoadScene(end));
        // The end scenes get 3.5 seconds to run before their button is looked up; the other scenes
        // are checked right after loading.
        StepSeconds(3.5f);
        ExpectIcons("EndCanvas", {"MenuButton"});
    }
}

TEST_F(StoryControlsTest, ASwitchedOffSoundDimsItsIcon) {
    ASSERT_TRUE(LoadScene("MainMenu"));
    Step();
    for (const char* control : {"MenuCanvas/MusicSwitch", "MenuCanvas/SoundSwitch"}) {
        const std::string icon = std::string(control) + "/Icon";
        // Copied before the press, as the reference for both comparisons. The switch has to start
        // switched on, or the first press would not dim it.
        const Color on = Find(icon)->GetComponent<Image>()->color;
        Press(*Find(control));
        Step();
        const Color off = Find(icon)->GetComponent<Image>()->color;
        EXPECT_LT(off.g, on.g) << control;
        // The second press switches it back on, and the colour must then return exactly, not just
        // become brighter.
        Press(*Find(control));
        Step();
        EXPECT_EQ(Find(icon)->GetComponent<Image>()->color, on) << control;
    }
}

TEST_F(StoryControlsTest, TheActingPawSwingsOutAndBackWhileTheRestingOneWaits) {
    std::string error;
    const std::string script =
        (std::filesystem::path(AssetsDir()).parent_path() / "tests" / "scenes" / "StoryKnockPot.json")
            .string();
    ASSERT_TRUE(Input::GetSystem().Configure(script, "", error)) << error;
    GameObject& model = *Find("PlayerCat/CameraPivot/Paws/ActionPaw/ActionPawModel");
    const auto& swing = *model.GetComponent<StateSwing>();
    const auto& renderer = *model.GetComponent<SkinnedMeshRenderer>();
    const auto& restingPaw = *Find("PlayerCat/CameraPivot/Paws/CatPaw")->GetComponent<SkinnedMeshRenderer>();
    // Taken before the first step, so the comparison at the end shows that the swing leaves no
    // drift behind.
    const Vector3 rest = model.GetTransform().GetLocalPosition();
    Step();
    EXPECT_FALSE(renderer.IsEnabled()) << "at rest only the resting paw shows";

    float furthest = 0.0f;
    bool shownWithoutTheRestingPaw = false;
    // The 200 frames have to hold the whole strike and the way back, since the checks after the
    // loop expect the paw at rest again.
    for (int frame = 0; frame < 200; ++frame) {
        Step();
        furthest = std::max(furthest, swing.GetAmount());
        // Only frames past half the swing are judged, and the flag keeps the reading of the last
        // one. It stays false if the swing never gets that far.
        if (swing.GetAmount() > 0.5f) {
            shownWithoutTheRestingPaw = renderer.IsEnabled() && !restingPaw.IsEnabled();
        }
    }
    EXPECT_GT(furthest, 0.9f) << "the paw button struck";
    EXPECT_TRUE(shownWithoutTheRestingPaw);
    EXPECT_FALSE(renderer.IsEnabled()) << "back at rest";
    EXPECT_EQ(model.GetTransform().GetLocalPosition(), rest);
    EXPECT_TRUE(restingPaw.IsEnabled());
}

TEST_F(StoryControlsTest, ACarriedThingSitsLowBesideThePawOutOfTheWay) {
    auto* pot = Find("House/Hallway/HallPot")->GetComponent<Carryable>();
    CatPlayer::Instance->TakeItem(pot);
    StepSeconds(1.5f);
    // Without this the pot might still stand in the hallway, and its place on the screen would say
    // nothing about carrying.
    ASSERT_TRUE(CatPlayer::Instance->carryingObject);
    const Vector3 screen = Camera::GetMain()->WorldToScreenPoint(pot->GetTransform().GetPosition());
    EXPECT_GT(screen.z, 0.0f) << "in front of the eyes";
    // Screen height counts up from the bottom, so the pot must show below 180 of 720, in the
    // lowest quarter.
    EXPECT_LT(screen.y, 720.0f * 0.25f) << "low in the view";
    EXPECT_GT(screen.x, 640.0f) << "beside the paw, right of the middle";
    EXPECT_LT(screen.x, 1280.0f);
}

} // namespace
