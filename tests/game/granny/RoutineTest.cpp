#include <cmath>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "tests/game/granny/GrannyTest.h"

using namespace engine;

namespace {

class RoutineTest : public GrannyTest {};

TEST_F(RoutineTest, CyclesChairWindowCouchChairSittingAtTheSeats) {
    const std::vector<Visit> visits = FollowTheRoutine(4, 60 * 60);
    ASSERT_EQ(visits.size(), 4u);
    EXPECT_EQ(visits[0].stop, 0);
    EXPECT_EQ(visits[1].stop, 1);
    EXPECT_EQ(visits[2].stop, 2);
    EXPECT_EQ(visits[3].stop, 0);
    EXPECT_TRUE(visits[0].sat);
    EXPECT_TRUE(visits[1].stood);
    EXPECT_FALSE(visits[1].sat);
    EXPECT_TRUE(visits[2].sat);
}

TEST_F(RoutineTest, CallWhileSeatedSendsHerBackToTheSameSeatWithTheTimeSpentKept) {
    GrannyStory& granny = Granny();
    ASSERT_TRUE(StepUntil([&] { return granny.sitOn; }, 60 * 10));
    ASSERT_EQ(granny.actionNumber, 0);
    StepSeconds(1.0f);
    const float spent = granny.actionTimePassed;
    EXPECT_GT(spent, 0.9f);

    granny.CallGranny({0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(granny.onPoint);
    EXPECT_FALSE(granny.sitOn);
    StepSeconds(1.0f);
    EXPECT_GT(Vector3::Distance(GrannyPosition(), kChair), 1.0f);
    granny.MakeGrannyNormal();

    ASSERT_TRUE(StepUntil([&] { return granny.sitOn; }, 60 * 10));
    EXPECT_EQ(granny.actionNumber, 0);
    EXPECT_EQ(granny.actionTimePassed, spent);
    // The rest of her two seconds there, then on to the window.
    ASSERT_TRUE(StepUntil([&] { return granny.actionNumber == 1; }, 60 * 3));
    EXPECT_TRUE(InState("Walk"));
}

TEST_F(RoutineTest, AnAgentFoundSwitchedOnWhileSeatedIsReportedAndSwitchedOff) {
    GrannyStory& granny = Granny();
    ASSERT_TRUE(StepUntil([&] { return granny.sitOn && InState("Sitting"); }, 60 * 10));
    Step();
    EXPECT_FALSE(Logged(LogLevel::Info, "Агент не выключен"));
    Agent().SetEnabled(true);
    Step();
    EXPECT_EQ(CountLogged(LogLevel::Info, "Агент не выключен"), 1);
    EXPECT_FALSE(Agent().IsEnabled());
}

TEST_F(RoutineTest, SeatedSheFacesAwayFromTheSeatsForwardAxis) {
    GrannyStory& granny = Granny();
    ASSERT_TRUE(StepUntil([&] { return granny.sitOn; }, 60 * 10));
    StepSeconds(1.5f);
    // The kitchen chair's stop faces +z: she sits facing -z, with her right foot on the stop.
    EXPECT_LT(Vector3::Angle(GrannyTransform().GetForward(), Vector3::Back()), 2.0f);
    const Vector3 foot = GrannyAnimator().GetBoneTransform(HumanBone::RightFoot)->GetPosition();
    EXPECT_LT(Vector3::Distance(foot, kChair), 0.02f);
}

TEST_F(RoutineTest, ASwitchedOffAgentIsSwitchedOnBeforeItIsRouted) {
    Step(10);
    ASSERT_TRUE(InState("Walk"));
    Agent().SetEnabled(false);
    Step();
    EXPECT_TRUE(Agent().IsEnabled());
    EXPECT_TRUE(Agent().HasPath());
    EXPECT_FALSE(Logged(LogLevel::Info, "Агент перемещён на ближайшую точку на NavMesh."));
    EXPECT_FALSE(Logged(LogLevel::Error, "Не удалось найти NavMesh поблизости для агента!"));
}

TEST_F(RoutineTest, FootstepsSoundWhileSheWalks) {
    StepSeconds(2.0f);
    int steps = 0;
    for (const AudioPlayRecord& play : GetSounds().GetPlays()) {
        if (play.clipName.rfind("grannyStep", 0) != 0)
            continue;
        ++steps;
        // Where she was: on her straight way from the middle of the room to the kitchen chair.
        EXPECT_LT(std::fabs(play.position.x + play.position.z), 0.05f);
        EXPECT_LE(play.position.z, GrannyPosition().z);
    }
    EXPECT_GE(steps, 3);
    EXPECT_LE(steps, 5);
}

} // namespace
