// The test room played from an input script, as `catgame --headless --scene TestRoom --input
// tests/scenes/TestRoomPawKnock.json` plays it.

#include "Scripts/player/CatPlayer.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "tests/fixtures/GameTest.h"
#include "tests/fixtures/props/TestHouseObject.h"

using namespace engine;

namespace {

// Drives the loaded room from a scripted input file for a fixed number of steps, then judges the
// run by the cat's position, the log and the props' reaction counts.
class TestRoomTest : public GameTest {};

TEST_F(TestRoomTest, TheScriptWalksTheCatToTheVaseAndKnocksItWithThePaw) {
    ASSERT_TRUE(LoadScene("TestRoom"));
    std::string error;
    ASSERT_TRUE(Input::GetSystem().Configure(SceneScript("TestRoomPawKnock.json"), "", error)) << error;
    // Read before any stepping, so the later check measures distance gained along z, wherever the
    // cat starts.
    const float startZ = CatPlayer::Instance->GetTransform().GetPosition().z;

    // The walk and the knock must both finish within these 200 steps, since nothing below waits
    // for them.
    Step(200);
    EXPECT_GT(CatPlayer::Instance->GetTransform().GetPosition().z - startZ, 1.0f)
        << "the stick walked the cat";
    const auto* vase = GameObject::Find("Vase")->GetComponent<TestHouseObject>();
    // Exactly one: a knock counted twice fails just as a miss does.
    EXPECT_EQ(vase->reactions, 1);
    EXPECT_TRUE(Logged(LogLevel::Info, TestHouseObject::ReactionLine("Vase")));
    // The control: a knock that also set off the radio would fail here.
    EXPECT_EQ(GameObject::Find("Radio")->GetComponent<TestHouseObject>()->reactions, 0);
}

} // namespace
