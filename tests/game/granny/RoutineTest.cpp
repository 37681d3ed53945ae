#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Prefs.h"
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

// The routine's distance and time boundaries. She starts standing (no tutorial yet, so no routine
// runs), is sent into "Walk" by hand and held there for `walkTime` seconds without a path, so that
// nothing moves her; then the kitchen chair's stop is put `offset` metres to her side and one
// routine step runs.
class RoutineBoundaryTest : public GrannyTest {
protected:
    bool TutorialComplete() const override { return false; }
};

struct BoundaryCase {
    const char* name;
    bool onPoint;   ///< already arrived at the stop (the sit-down test) or still on the way
    float walkTime; ///< seconds in "Walk": its normalised time (the clip lasts a second)
    float offset;   ///< metres from her to the stop
    bool arrives;   ///< on the way: counts as arrived
    bool sits;      ///< at the seat: sits down
};

void PrintTo(const BoundaryCase& c, std::ostream* os) {
    *os << c.name;
}

class RoutineBoundaryTableTest : public RoutineBoundaryTest,
                                 public ::testing::WithParamInterface<BoundaryCase> {};

TEST_P(RoutineBoundaryTableTest, ArrivesWithinSevenTenthsAndSitsOnlyPastNineTenthsInsideHalfAMetre) {
    const BoundaryCase& c = GetParam();
    GrannyStory& granny = Granny();
    GrannyAnimator().SetTrigger("walk");
    StepExactly(0.0f);
    ASSERT_TRUE(InState("Walk"));
    StepExactly(c.walkTime);
    ASSERT_EQ(GrannyAnimator().GetCurrentAnimatorStateInfo(0).normalizedTime, c.walkTime);

    const Vector3 position = GrannyPosition();
    granny.walkPoints[0]->SetPosition(position + Vector3(c.offset, 0.0f, 0.0f));
    ASSERT_EQ(Vector3::Distance(position, granny.walkPoints[0]->GetPosition()), c.offset);
    granny.onPoint = c.onPoint;
    Prefs::SetInt("TutorialComplete", 1);
    StepExactly(0.0f);

    if (!c.onPoint) {
        EXPECT_EQ(granny.onPoint, c.arrives);
        EXPECT_EQ(Agent().IsEnabled(), !c.arrives);
    } else {
        EXPECT_EQ(granny.sitOn, c.sits);
        EXPECT_FALSE(Agent().IsEnabled());
        Step();
        EXPECT_EQ(InState("Sitting"), c.sits);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, RoutineBoundaryTableTest,
    ::testing::Values(BoundaryCase{"ArrivesAtExactlySevenTenths", false, 1.5f, 0.7f, true, false},
                      BoundaryCase{"OnTheWayJustBeyondSevenTenths", false, 1.5f, 0.71f, false, false},
                      BoundaryCase{"SitsInsideHalfAMetre", true, 1.5f, 0.49f, false, true},
                      BoundaryCase{"StandsAtExactlyHalfAMetre", true, 1.5f, 0.5f, false, false},
                      BoundaryCase{"StandsAtExactlyNineTenthsOfTheWalk", true, 0.9f, 0.25f, false, false},
                      BoundaryCase{"SitsJustPastNineTenthsOfTheWalk", true, 0.9375f, 0.25f, false, true}),
    [](const ::testing::TestParamInfo<BoundaryCase>& param) { return std::string(param.param.name); });

} // namespace
