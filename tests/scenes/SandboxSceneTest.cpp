// The sandbox house as a player meets it: a knocked pot brings the grandmother with her pan, she
// swings at the cat and the sandbox starts again; a jump against her head knocks her out, she
// falls on the floor as a ragdoll and gets up angry 21 s later where she stood.

#include <cmath>
#include <string>

#include "Scripts/flow/SleepEyes.h"
#include "Scripts/granny/GrannySandbox.h"
#include "Scripts/objects/FlowerPot.h"
#include "Scripts/objects/FlowerPotEffect.h"
#include "Scripts/player/ActionObject.h"
#include "Scripts/objects/Radio.h"
#include "Scripts/player/CatPlayer.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "tests/fixtures/GameTest.h"

using namespace engine;

namespace {

class SandboxSceneTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(LoadScene("SandboxScene"));
    }
    static GrannySandbox& Granny() { return *dynamic_cast<GrannySandbox*>(::Granny::Instance.Get()); }
    void Play(const char* script) {
        std::string error;
        ASSERT_TRUE(Input::GetSystem().Configure(SceneScript(script), "", error)) << error;
    }
    int Plays(const char* clip) { return GetSounds().CountPlays(clip); }
};

TEST_F(SandboxSceneTest, EveryHouseObjectKnowsItIsInTheSandbox) {
    const std::vector<ActionObject*> actions = FindObjectsOfType<ActionObject>(true);
    const std::vector<FlowerPotEffect*> pots = FindObjectsOfType<FlowerPotEffect>(true);
    EXPECT_EQ(actions.size(), 21u);
    EXPECT_EQ(pots.size(), 3u);
    for (const ActionObject* object : actions)
        EXPECT_TRUE(object->sandbox) << object->GetGameObject().GetName();
    for (const FlowerPotEffect* pot : pots)
        EXPECT_TRUE(pot->sandbox) << pot->GetGameObject().GetName();
    EXPECT_NE(dynamic_cast<GrannySandbox*>(::Granny::Instance.Get()), nullptr);
}

TEST_F(SandboxSceneTest, AKnockedPotBringsHerWithThePanSheSwingsAndTheSandboxStartsAgain) {
    Play("StoryKnockPot.json");
    GrannySandbox& granny = Granny();
    Transform& pan = *granny.pan;
    EXPECT_FALSE(pan.GetGameObject().IsActiveSelf()) << "no pan on her routine";

    ASSERT_TRUE(StepUntil([&] { return granny.chasingCat; }, 60 * 5));
    EXPECT_EQ(granny.GetMood(), GrannyMood::Angry);
    StepSeconds(0.4f);
    EXPECT_TRUE(pan.GetGameObject().IsActiveSelf());
    EXPECT_NEAR(pan.GetLocalScale().x, 1.0f, 1e-4f);

    ASSERT_TRUE(StepUntil([&] { return granny.catSpotted; }, 60 * 10));
    ASSERT_TRUE(StepUntil([&] { return granny.aimed; }, 60 * 10));
    // Her side is turned to the cat, which stands on her left.
    const Vector3 toCat =
        CatPlayer::Instance->GetTransform().GetPosition() - granny.GetTransform().GetPosition();
    EXPECT_LT(Vector3::Dot(granny.GetTransform().GetRight(), Vector3(toCat.x, 0.0f, toCat.z).Normalized()),
              -0.99f);

    ASSERT_TRUE(StepUntil([&] { return Plays("panHit") == 1; }, 60 * 3));
    const float hitTime = Time::GetTime();
    EXPECT_TRUE(SleepEyes::Instance->sleep);
    const GrannySandbox* old = &granny;
    ASSERT_TRUE(StepUntil([&] { return ::Granny::Instance.Get() != old; }, 60 * 3));
    EXPECT_NEAR(Time::GetTime() - hitTime, 2.0f, 2.5f * kDt);
    EXPECT_LT(Time::GetTime(), 14.0f) << "the program's scripted run of this path plays 900 frames";

    // Everything is fresh: the pot stands again, the eyes are open, she walks her routine.
    auto* pot = Find("House/LivingRoom/FlowerPot")->GetComponent<FlowerPot>();
    EXPECT_FALSE(pot->IsBroke());
    EXPECT_FALSE(SleepEyes::Instance->sleep);
    EXPECT_EQ(Granny().GetMood(), GrannyMood::Normal);
    EXPECT_FALSE(Granny().catSpotted);
    StepSeconds(1.0f);
    EXPECT_EQ(Plays("panHit"), 1);
}

TEST_F(SandboxSceneTest, AJumpAgainstHerHeadKnocksHerOutOntoTheFloorAndSheGetsUpAngry) {
    Play("SandboxKnockOut.json");
    GrannySandbox& granny = Granny();
    ASSERT_TRUE(StepUntil([&] { return granny.IsKnockedOut(); }, 60 * 8));
    const float knockTime = Time::GetTime();
    const Vector3 standing = granny.GetTransform().GetPosition();
    EXPECT_EQ(Plays("grannyGrunt"), 1);

    // She falls and comes to rest on the floor, whole.
    StepSeconds(4.0f);
    Transform& head = *Find("Granny/Rig/Hips/Chest/Head")->GetComponent<Transform>();
    Transform& hips = *Find("Granny/Rig/Hips")->GetComponent<Transform>();
    EXPECT_LT(head.GetPosition().y, 0.5f) << "she lies down";
    for (Rigidbody* body : granny.GetGameObject().GetComponentsInChildren<Rigidbody>()) {
        const Vector3 at = body->GetTransform().GetPosition();
        EXPECT_GT(at.y, -0.05f) << body->GetGameObject().GetName() << " sank through the floor";
        EXPECT_LT(Vector3::Distance(at, hips.GetPosition()), 1.2f)
            << body->GetGameObject().GetName() << " came apart";
        EXPECT_LT(body->GetVelocity().Magnitude(), 0.3f)
            << body->GetGameObject().GetName() << " still moving";
    }
    const int grunts = Plays("grannyGrunt");
    EXPECT_EQ(grunts, 1) << "the cat landing on her again does nothing";

    // 20 s after the hit she glides back for 1 s and gets up angry where she stood.
    ASSERT_TRUE(StepUntil([&] { return !granny.IsKnockedOut(); }, 60 * 20));
    EXPECT_NEAR(Time::GetTime() - knockTime, 21.0f, 3.0f * kDt);
    EXPECT_LT(Time::GetTime(), 29.0f) << "the program's scripted run of this path plays 1800 frames";
    EXPECT_EQ(granny.GetMood(), GrannyMood::Angry);
    EXPECT_TRUE(granny.chasingCat);
    EXPECT_LT(Vector3::Distance(granny.callPoint, standing), 1e-3f);
    EXPECT_NEAR(head.GetPosition().y, 1.45f, 0.05f);
    EXPECT_EQ(Plays("grannyHmm"), 1);
}

} // namespace
