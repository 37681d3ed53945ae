/*
 * Checks what each change of mood resets, what it leaves alone, and how the mood then shows in her
 * speed, brows and face. MakeGrannyAngry, MakeGrannyNormal and MakeGrannyKind change flags,
 * animator and agent at once, while walking speed and blend shapes follow in the frames after. The
 * reset tests therefore start from a state with every flag raised, so that a field left alone can
 * be told from one that was cleared.
 */
#include <ostream>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/game/granny/GrannyTest.h"

using namespace engine;

namespace {

class MoodTest : public GrannyTest {
protected:
    // Every flag raised, the agent off, as after a catch at a seat.
    void RaiseEveryFlag() {
        GrannyStory& granny = Granny();
        granny.onPoint = granny.sitOn = granny.chased = granny.aimed = true;
        granny.catSpotted = granny.chasingCat = granny.lookout = true;
        granny.cat = &Cat().GetGameObject();
        // The number and the clocks get values that differ from each other and from zero, so a
        // reset or a mix-up would show.
        granny.actionNumber = 2;
        granny.actionTimePassed = 1.5f;
        granny.walkToCallPointStartTime = 3.0f;
        granny.chaseStartTime = 4.0f;
        Agent().SetEnabled(false);
    }
    float Brows() const { return Granny().browsMesh->GetBlendShapeWeight(0); }
    float Face(int index) const { return Granny().faceMesh->GetBlendShapeWeight(index); }
};

TEST_F(MoodTest, AngryLeavesTheStopButKeepsTheChaseFlags) {
    RaiseEveryFlag();
    GrannyStory& granny = Granny();
    granny.MakeGrannyAngry();
    EXPECT_EQ(granny.grannyMood, GrannyMood::Angry);
    EXPECT_EQ(GrannyAnimator().GetSpeed(), 3.0f);
    // Leaving the stop means these three flags and the agent, which is switched on again so that
    // she can walk. The catch flag and the spotted cat survive.
    EXPECT_FALSE(granny.onPoint);
    EXPECT_FALSE(granny.sitOn);
    EXPECT_FALSE(granny.chased);
    EXPECT_TRUE(Agent().IsEnabled());
    EXPECT_TRUE(granny.aimed);
    EXPECT_TRUE(granny.catSpotted);
    EXPECT_TRUE(granny.chasingCat);
    EXPECT_EQ(granny.cat.Get(), &Cat().GetGameObject());
}

TEST_F(MoodTest, NormalClearsTheChaseButKeepsTheStopTheClocksAndTheTarget) {
    RaiseEveryFlag();
    GrannyStory& granny = Granny();
    // Going through Angry first raises the animator speed to 3, so the 1.0 expected below must
    // come from MakeGrannyNormal.
    granny.MakeGrannyAngry();
    granny.MakeGrannyNormal();
    EXPECT_EQ(granny.grannyMood, GrannyMood::Normal);
    EXPECT_EQ(GrannyAnimator().GetSpeed(), 1.0f);
    for (bool flag :
         {granny.catSpotted, granny.onPoint, granny.sitOn, granny.aimed, granny.chasingCat, granny.chased}) {
        EXPECT_FALSE(flag);
    }
    EXPECT_TRUE(Agent().IsEnabled());
    // The one flag raised above that Normal does not clear, which is why it is missing from the
    // loop.
    EXPECT_TRUE(granny.lookout);
    EXPECT_EQ(granny.cat.Get(), &Cat().GetGameObject());
    EXPECT_EQ(granny.actionNumber, 2);
    EXPECT_EQ(granny.actionTimePassed, 1.5f);
    EXPECT_EQ(granny.walkToCallPointStartTime, 3.0f);
    EXPECT_EQ(granny.chaseStartTime, 4.0f);
    // The animator takes its transition in the next frame, not inside the call.
    Step();
    EXPECT_TRUE(InState("Walk"));
}

TEST_F(MoodTest, KindOnlySetsTheMoodToNormal) {
    RaiseEveryFlag();
    GrannyStory& granny = Granny();
    granny.MakeGrannyAngry();
    granny.MakeGrannyKind();
    // Despite the method's name the mood becomes Normal, not Kind. Unlike MakeGrannyNormal it
    // leaves the animator at the 3.0 set by Angry, and the chase flags raised.
    EXPECT_EQ(granny.grannyMood, GrannyMood::Normal);
    EXPECT_EQ(GrannyAnimator().GetSpeed(), 3.0f);
    EXPECT_TRUE(granny.catSpotted);
    EXPECT_TRUE(granny.chasingCat);
    EXPECT_TRUE(granny.aimed);
}

TEST_F(MoodTest, FaceAndBrowsTakeOneSecondToFollowTheMood) {
    GrannyStory& granny = Granny();
    granny.HitByCat();
    Step(30);
    // The weights move 100 a second: 30 frames at 60 a second give 50, and 59 give 59/60 of 100,
    // about 98.33.
    EXPECT_NEAR(Brows(), 50.0f, 0.01f);
    EXPECT_NEAR(Face(1), 50.0f, 0.01f);
    // Shape 0 belongs to the Kind face, so anger must not touch it.
    EXPECT_EQ(Face(0), 0.0f);
    Step(29);
    EXPECT_NEAR(Brows(), 98.33f, 0.01f);
    Step(2); // a second and a frame: there, whatever the rounding
    EXPECT_EQ(Brows(), 100.0f);
    EXPECT_EQ(Face(1), 100.0f);
    granny.MakeGrannyNormal();
    // The way back is as fast: 100 - 98.33 leaves 1.67 after 59 frames.
    Step(59);
    EXPECT_NEAR(Brows(), 1.67f, 0.01f);
    Step(2);
    EXPECT_EQ(Brows(), 0.0f);
    EXPECT_EQ(Face(1), 0.0f);
}

struct SpeedCase {
    const char* name;
    GrannyMood mood;
    float speed; ///< the scene's regularSpeed is 2.5, its chaseSpeed 3.5
};

void PrintTo(const SpeedCase& c, std::ostream* os) {
    *os << c.name;
}

class MoodSpeedTest : public MoodTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(MoodSpeedTest, EachFrameTheMoodSetsHerWalkingSpeed) {
    const SpeedCase& c = GetParam();
    Granny().grannyMood = c.mood;
    // Cleared first, so that the expected speed can only come from the frame that follows.
    Agent().speed = 0.0f;
    StepExactly(0.0f);
    EXPECT_EQ(Agent().speed, c.speed);
}

INSTANTIATE_TEST_SUITE_P(
    Moods, MoodSpeedTest,
    ::testing::Values(SpeedCase{"NormalWalksAtTheRegularSpeed", GrannyMood::Normal, 2.5f},
                      SpeedCase{"KindWalksAtTheRegularSpeed", GrannyMood::Kind, 2.5f},
                      SpeedCase{"AngryRunsAtTheChaseSpeed", GrannyMood::Angry, 3.5f}),
    [](const ::testing::TestParamInfo<SpeedCase>& param) { return std::string(param.param.name); });

// A scene that makes her Kind.
class KindMoodTest : public MoodTest {
protected:
    // The mood comes from the scene's fields, since MakeGrannyKind would set Normal instead.
    std::string TestSceneText() const override { return SceneText(R"("grannyMood": "Kind")"); }
};

TEST_F(KindMoodTest, KindFaceRisesWhileTheAngryShapesFall) {
    // The angry shapes start at full weight, so their fall can be seen while the Kind shape rises
    // from the other end.
    Granny().browsMesh->SetBlendShapeWeight(0, 100.0f);
    Granny().faceMesh->SetBlendShapeWeight(1, 100.0f);
    const Vector3 start = GrannyPosition();
    // A second and one frame, so that all three weights reach their ends and can be compared
    // exactly.
    Step(61);
    EXPECT_EQ(Face(0), 100.0f);
    EXPECT_EQ(Face(1), 0.0f);
    EXPECT_EQ(Brows(), 0.0f);
    // Kind: no routine.
    EXPECT_LT(Vector3::Distance(start, GrannyPosition()), 1e-4f);
}

} // namespace
