/*
 * Runs the grandmother's chase of the player cat through engine frames and checks how it ends: a
 * catch, a timeout that becomes a fist threat, or a chase that goes on. The fixture sets the clock
 * and her chaseStartTime both to 4.0, so the tests can add frame times to a known start and
 * compare the clocks exactly. The cat's own movement is switched off, so until a catch the gap
 * between them closes only by her walking. HitByCat or CallGranny changes her state at once, and
 * the frames stepped afterwards act on it.
 */
#include <ostream>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "tests/game/granny/GrannyTest.h"

using namespace engine;

namespace {

// She stands at the origin facing +z, angry and chasing the player cat, with a fresh chase clock.
class ChaseTest : public GrannyTest {
protected:
    void SetUp() override {
        GrannyTest::SetUp();
        // Set after the base has loaded the scene and before the first frame, so that Start
        // already runs at 4.0.
        Time::SetTimeForTests(4.0f);
        StepExactly(0.0f); // Start runs; nothing moves in a frame without time
        // Written after the frame in which Start runs, so that it replaces whatever that frame
        // left in the field.
        Granny().chaseStartTime = 4.0f;
    }
    // The cat is placed before the hit, so the first chase frame already judges the final
    // distance.
    void StartChase(Vector3 catPosition) {
        HoldCat(catPosition);
        Granny().HitByCat();
    }
};

// One distance along +z and what a single frame without time must make of it. A case can both
// follow and be caught, because stopping and catching have different limits.
struct DistanceCase {
    const char* name;
    float distance;
    bool follows; ///< a destination towards the cat, not stopped
    bool caught;
};

// GoogleTest picks this overload up by its name and shows the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const DistanceCase& c, std::ostream* os) {
    *os << c.name;
}

class ChaseDistanceTest : public ChaseTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(ChaseDistanceTest, FollowsStopsAndCatchesByDistance) {
    const DistanceCase& c = GetParam();
    // Same height as hers, so that the distance is exact.
    StartChase({0.0f, GrannyPosition().y, c.distance});
    // Her logic runs once but she cannot walk, so the distance she judges is exactly the one in
    // the case.
    StepExactly(0.0f);
    GrannyStory& granny = Granny();
    EXPECT_EQ(granny.aimed, c.caught);
    EXPECT_EQ(granny.chased, c.caught); // kept only after a catch
    // The stop flag outlives the catch, which switches the agent off.
    EXPECT_EQ(Agent().IsStopped(), !c.follows);
    EXPECT_EQ(Agent().IsEnabled(), !c.caught);
    if (!c.caught) {
        EXPECT_TRUE(Agent().HasPath());
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, ChaseDistanceTest,
                         ::testing::Values(DistanceCase{"Far", 5.0f, true, false},
                                           DistanceCase{"AtChasedDistance", 3.2f, true, false},
                                           DistanceCase{"InsideChasedDistance", 3.1f, true, false},
                                           DistanceCase{"AtCatchDistance", 1.6f, true, false},
                                           DistanceCase{"InsideCatchDistance", 1.59f, true, true},
                                           DistanceCase{"JustAboveStopDistance", 1.5001f, true, true},
                                           DistanceCase{"AtStopDistance", 1.5f, false, true}),
                         [](const ::testing::TestParamInfo<DistanceCase>& param) {
                             // The name becomes part of the test's name, so it must be unique and
                             // made of letters, digits or underscores.
                             return std::string(param.param.name);
                         });

TEST_F(ChaseTest, CatchCarriesThePlayerCatToHerHandsInHalfASecond) {
    StartChase({0.0f, 0.0f, 4.0f});
    GrannyStory& granny = Granny();
    // She has to walk from 4 m to under 1.6 m first. Everything below is measured from the catch,
    // so the test ends here if it does not come.
    ASSERT_TRUE(StepUntil([&] { return granny.aimed; }, 300));
    // Read in the frame of the catch: the cat must end at the pose the hands had then, not at one
    // they take later in the animation.
    const Vector3 hands = granny.catCatchedPos->GetPosition();
    const Quaternion handsRotation = granny.catCatchedPos->GetRotation();
    EXPECT_FALSE(Cat().GetComponent<CharacterController>()->IsEnabled());
    EXPECT_FALSE(Agent().IsEnabled());
    Step();
    EXPECT_TRUE(InState("Catch"));
    const Vector3 start = Cat().GetTransform().GetPosition();
    // Without a real gap at the start, the checks on the way and at the end would pass even if
    // nothing carried the cat.
    EXPECT_GT(Vector3::Distance(start, hands), 0.05f);

    StepSeconds(0.25f);
    const Vector3 halfWay = Cat().GetTransform().GetPosition();
    EXPECT_GT(Vector3::Distance(halfWay, hands), 0.001f);
    EXPECT_LT(Vector3::Distance(halfWay, hands), Vector3::Distance(start, hands));

    // 0.25 + 0.3 s and the single frame before them add up to more than the half second, so the
    // carry is over whatever the rounding.
    StepSeconds(0.3f);
    EXPECT_LT(Vector3::Distance(Cat().GetTransform().GetPosition(), hands), 1e-4f);
    EXPECT_LT(Quaternion::Angle(Cat().GetTransform().GetRotation(), handsRotation), 0.01f);

    // She stays caught: no more chasing until she is made Normal.
    StepSeconds(2.0f);
    EXPECT_TRUE(granny.aimed);
    EXPECT_TRUE(granny.chased);
    EXPECT_EQ(granny.grannyMood, GrannyMood::Angry);
    granny.MakeGrannyNormal();
    EXPECT_FALSE(granny.aimed);
    EXPECT_FALSE(granny.chased);
    EXPECT_TRUE(Agent().IsEnabled());
}

TEST_F(ChaseTest, ChaseRunsOutIntoAFistThreatAndCalmsDownThreeSecondsLater) {
    HoldCat({0.0f, 0.0f, 7.0f});
    GrannyStory& granny = Granny();
    granny.chaseMaxTime = 2.0f;
    // Slow enough that no catch can come first: at 1 m/s she covers about 1.5 m by 5.5, which
    // leaves her some 5.5 m from the cat.
    granny.chaseSpeed = 1.0f;
    granny.HitByCat();
    // Steps of 0.5 are exact in binary, so four of them bring the clock from 4.0 to exactly 6.0.
    // That shows the limit is inclusive: 5.5 - 4.0 = 1.5 is still a chase, 6.0 - 4.0 = 2.0 ends
    // it.
    StepExactly(0.5f); // 4.5: chasing
    EXPECT_FALSE(Logged(LogLevel::Info, "MaxChasingTimeLimit"));
    StepExactly(0.5f); // 5.0
    StepExactly(0.5f); // 5.5
    EXPECT_FALSE(Logged(LogLevel::Info, "MaxChasingTimeLimit"));
    EXPECT_TRUE(Agent().IsEnabled());
    HoldCat(GrannyPosition() + Vector3(3.0f, 0.0f, 0.0f)); // to her right, for the turn
    StepExactly(0.5f);                                     // 6.0: exactly chaseMaxTime after the clock
    EXPECT_EQ(CountLogged(LogLevel::Info, "MaxChasingTimeLimit"), 1);
    EXPECT_FALSE(granny.chasingCat);
    EXPECT_FALSE(Agent().IsEnabled());
    EXPECT_TRUE(InState("FistThreat"));

    StepSeconds(1.0f);
    EXPECT_EQ(granny.grannyMood, GrannyMood::Angry);
    EXPECT_GT(GrannyTransform().GetForward().x, 0.9f); // turned to face the cat
    // Still one line after a second of frames: the timeout fires once and not again in each frame
    // of the threat.
    EXPECT_EQ(CountLogged(LogLevel::Info, "MaxChasingTimeLimit"), 1);
    // 3.1 s in all since the timeout, just past the three seconds after which she calms down.
    StepSeconds(2.1f);
    EXPECT_EQ(granny.grannyMood, GrannyMood::Normal);
    EXPECT_FALSE(granny.catSpotted);
    EXPECT_TRUE(Agent().IsEnabled());
}

TEST_F(ChaseTest, HitLongAfterTheLastSightingEndsAtOnceWithoutChasing) {
    HoldCat({0.0f, 0.0f, 4.0f});
    GrannyStory& granny = Granny();
    granny.chaseStartTime = 0.0f; // never seen
    // The first frame brings the clock to 4.25, which is 4.25 s after a start of 0 and over the
    // limit of 3, so the chase ends in the frame that would have begun it.
    granny.chaseMaxTime = 3.0f;
    granny.HitByCat();
    const Vector3 before = GrannyPosition();
    StepExactly(0.25f);
    EXPECT_EQ(CountLogged(LogLevel::Info, "MaxChasingTimeLimit"), 1);
    Step(); // "walk" of the hit and "fistthreat" came in one frame: one transition a frame
    EXPECT_TRUE(InState("FistThreat"));
    EXPECT_LT(Vector3::Distance(before, GrannyPosition()), 1e-4f);
    StepSeconds(3.1f);
    EXPECT_EQ(granny.grannyMood, GrannyMood::Normal);
}

TEST_F(ChaseTest, ThrowSeenDuringAChaseRestartsTheChaseClock) {
    HoldCat({0.0f, 0.0f, 6.0f});
    GrannyStory& granny = Granny();
    granny.callPoint = {0.0f, 0.0f, 6.0f};
    granny.HitByCat();
    StepExactly(0.5f);
    EXPECT_TRUE(granny.LookForPlayerCat());
    // 4.0 + 0.5 is exact, so plain equality holds: the sighting stamps the current time over the
    // old 4.0.
    EXPECT_EQ(granny.chaseStartTime, 4.5f);
}

TEST_F(ChaseTest, CallDuringAChaseMovesOnlyTheCallPointAndTheWalkClock) {
    StartChase({0.0f, 0.0f, 6.0f});
    GrannyStory& granny = Granny();
    StepExactly(0.25f);
    granny.CallGranny({-3.0f, 0.0f, 3.0f});
    EXPECT_TRUE(granny.catSpotted);
    // The call stamps only the walk clock, with the current 4.25. If it moved this one too,
    // repeated calls would put off the end of a chase.
    EXPECT_EQ(granny.chaseStartTime, 4.0f);
    EXPECT_EQ(granny.walkToCallPointStartTime, 4.25f);
    EXPECT_EQ(granny.callPoint, Vector3(-3.0f, 0.0f, 3.0f));
    const float before = Vector3::Distance(GrannyPosition(), Cat().GetTransform().GetPosition());
    StepSeconds(0.5f);
    EXPECT_LT(Vector3::Distance(GrannyPosition(), Cat().GetTransform().GetPosition()), before);
}

} // namespace
