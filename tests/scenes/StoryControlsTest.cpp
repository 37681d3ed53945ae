// What the player sees of the controls and the paws in the story house: every control shows an
// icon, the acting paw is seen swinging out and back, and a carried thing sits low beside the paw.

#include <algorithm>
#include <filesystem>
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
#include "tests/fixtures/GameTest.h"

using namespace engine;

namespace {

class StoryControlsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(LoadScene("StoryScene"));
    }
};

TEST_F(StoryControlsTest, EveryControlShowsAnIcon) {
    for (const char* control : {"Stick", "Stick/Knob", "JumpButton", "SprintButton", "PawButton",
                                "TakeThrow/TakeButton", "TakeThrow/ThrowButton"}) {
        GameObject* object = GameObject::Find("PlayInterface");
        ASSERT_NE(object, nullptr);
        Transform* found = object->GetTransform().Find(control);
        ASSERT_NE(found, nullptr) << control;
        const Image* image = found->GetGameObject().GetComponent<Image>();
        ASSERT_NE(image, nullptr) << control;
        ASSERT_NE(image->icon, nullptr) << control << " names no icon";
        EXPECT_FALSE(image->icon->parts.empty()) << control;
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
    const Vector3 rest = model.GetTransform().GetLocalPosition();
    Step();
    EXPECT_FALSE(renderer.IsEnabled()) << "at rest only the resting paw shows";

    float furthest = 0.0f;
    bool shownWithoutTheRestingPaw = false;
    for (int frame = 0; frame < 200; ++frame) {
        Step();
        furthest = std::max(furthest, swing.GetAmount());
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
    ASSERT_TRUE(CatPlayer::Instance->carryingObject);
    const Vector3 screen = Camera::GetMain()->WorldToScreenPoint(pot->GetTransform().GetPosition());
    EXPECT_GT(screen.z, 0.0f) << "in front of the eyes";
    EXPECT_LT(screen.y, 720.0f * 0.25f) << "low in the view";
    EXPECT_GT(screen.x, 640.0f) << "beside the paw, right of the middle";
    EXPECT_LT(screen.x, 1280.0f);
}

} // namespace
