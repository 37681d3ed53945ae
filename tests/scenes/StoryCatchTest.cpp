// The story house played from an input script: while the grandmother sits on the kitchen chair the
// cat walks into the living room and knocks the flower pot off its stand; she hears it, comes, sees
// the cat in the doorway, chases it and catches it.

#include <filesystem>
#include <string>

#include "Scripts/granny/GrannyStory.h"
#include "Scripts/objects/FlowerPot.h"
#include "Scripts/player/CatPlayer.h"
#include "engine/core/Prefs.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CharacterController.h"
#include "tests/scenes/StoryTest.h"

using namespace engine;

namespace {

class StoryCatchTest : public SceneTest {
protected:
    static GrannyStory& Granny() { return *dynamic_cast<GrannyStory*>(::Granny::Instance.Get()); }
};

TEST_F(StoryCatchTest, SheHearsThePotComesSeesTheCatChasesItAndCatchesIt) {
    Prefs::SetInt("TutorialComplete", 1);
    ASSERT_TRUE(LoadScene("StoryScene"));
    std::string error;
    ASSERT_TRUE(Input::GetSystem().Configure(SceneScript("StoryGrannyCatch.json"), "", error)) << error;
    GrannyStory& granny = Granny();
    Transform& cat = CatPlayer::Instance->GetTransform();
    const Vector3 pot = GameObject::Find("House")->GetTransform().Find("LivingRoom/FlowerPot")->GetPosition();

    // Her routine takes her to the kitchen chair, where she sits down.
    ASSERT_TRUE(StepUntil([&] { return granny.sitOn; }, 60 * 15));
    EXPECT_EQ(granny.actionNumber, 0);

    // The knocked pot calls her from the living room.
    ASSERT_TRUE(StepUntil([&] { return granny.chasingCat; }, 60 * 10));
    EXPECT_EQ(granny.grannyMood, GrannyMood::Angry);
    EXPECT_LT(Vector3::Distance(granny.callPoint, pot), 1.5f);
    EXPECT_GT(Vector3::Distance(granny.GetTransform().GetPosition(), granny.callPoint), 7.0f);
    EXPECT_FALSE(granny.catSpotted) << "the kitchen wall hides the cat";

    // She comes, sees the cat and chases it.
    ASSERT_TRUE(StepUntil([&] { return granny.catSpotted; }, 60 * 10));
    EXPECT_EQ(granny.cat.Get(), &CatPlayer::Instance->GetGameObject());
    EXPECT_LT(Vector3::Distance(cat.GetPosition(), granny.callPoint), 7.0f);

    // The catch: her hands take the cat over half a second.
    ASSERT_TRUE(StepUntil([&] { return granny.aimed; }, 60 * 10));
    EXPECT_FALSE(CatPlayer::Instance->GetComponent<CharacterController>()->IsEnabled());
    const Vector3 hands = granny.catCatchedPos->GetPosition();
    StepSeconds(0.55f);
    EXPECT_LT(Vector3::Distance(cat.GetPosition(), hands), 1e-3f);
    EXPECT_FALSE(Logged(LogLevel::Info, "MaxWalkingTimeLimit"));
    EXPECT_FALSE(Logged(LogLevel::Info, "MaxChasingTimeLimit"));
}

} // namespace
