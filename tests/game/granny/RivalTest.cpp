// The rival black cat (the real prefab) in the grandmother's test room: its patrol over four
// waypoints A, B, C and D, the idles, the hiss, the freeze at a noise and its ends, and the eyes.

#include <cmath>
#include <ostream>
#include <string>

#include "Scripts/flow/Tutorial.h"
#include "Scripts/granny/CatOpponent.h"
#include "Scripts/objects/MischiefNoise.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "tests/game/granny/GrannyTest.h"

using namespace engine;

namespace {

using State = CatOpponent::CatState;

constexpr Vector3 kRivalStart{-6.0f, 0.0f, -6.0f};
// These repeat the positions in the scene text below, so both must change together. The index is
// the waypoint number used by Heading(), and y stays 0 because Heading() flattens the destination
// before comparing.
constexpr Vector3 kWaypoints[] = {
    {-6.0f, 0.0f, -3.0f}, {-6.0f, 0.0f, 3.0f}, {-2.0f, 0.0f, 6.0f}, {2.0f, 0.0f, 6.0f}};
// Where the player cat waits, far from the whole patrol.
constexpr Vector3 kFarAway{6.0f, 0.0f, -6.0f};

class RivalTest : public GrannyTest {
protected:
    std::string TestSceneText() const override {
        return SceneText("", R"({ "prefab": "BlackCat", "transform": { "position": [-6, 0, -6] },
              "overrides": [ { "path": "", "type": "CatOpponent", "fields": {
                "waypoints": ["Waypoints/A", "Waypoints/B", "Waypoints/C", "Waypoints/D"] } } ] },
            { "name": "Waypoints", "children": [
                { "name": "A", "transform": { "position": [-6, 0, -3] } },
                { "name": "B", "transform": { "position": [-6, 0, 3] } },
                { "name": "C", "transform": { "position": [-2, 0, 6] } },
                { "name": "D", "transform": { "position": [2, 0, 6] } } ] })" +
                                 std::string(ExtraObjects()));
    }
    // The text is appended right after the Waypoints object, inside the same list, so a non-empty
    // override must begin with a comma.
    virtual const char* ExtraObjects() const { return ""; }

    void SetUp() override {
        GrannyTest::SetUp();
        ASSERT_NE(CatOpponent::Instance.Get(), nullptr);
        // The cat is moved away before the first frame: 12 m from the rival's start, so that frame
        // cannot begin with a hiss.
        HoldCat(kFarAway);
        Step();
    }

    static CatOpponent& Rival() { return *CatOpponent::Instance; }
    static Transform& RivalTransform() { return Rival().GetTransform(); }
    static NavMeshAgent& RivalAgent() { return *Rival().GetComponent<NavMeshAgent>(); }
    static AudioSource& Hiss() { return *Rival().GetComponent<AudioSource>(); }
    static bool InRivalState(std::string_view state) {
        return Rival().GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    // The idle is picked at random, so a test can only ask for one of the three.
    static bool InAnIdle() { return InRivalState("Sit") || InRivalState("Lick") || InRivalState("Stretch"); }
    /// The waypoint the agent is walking to, -1 for none of them.
    static int Heading() {
        for (int i = 0; i < 4; ++i) {
            Vector3 destination = RivalAgent().GetDestination();
            // The agent's destination lies on the mesh surface, which can be slightly above y = 0,
            // and that height would count against the 0.05 m tolerance.
            destination.y = 0.0f;
            if (Vector3::Distance(destination, kWaypoints[i]) < 0.05f)
                return i;
        }
        return -1;
    }
    ::testing::AssertionResult StepUntilState(State state, int maxFrames = 600) {
        return StepUntil([state] { return Rival().GetState() == state; }, maxFrames);
    }
    /// Idling at `waypoint`, standing exactly on it so that distances from it are exact.
    void IdleAt(int waypoint) {
        // The destination outlives the arrival, so Heading() still names the waypoint it idles at.
        // A failed ASSERT ends only this helper, not the test that called it.
        ASSERT_TRUE(StepUntil(
            [waypoint] { return Rival().GetState() == State::Idling && Heading() == waypoint; }, 60 * 30));
        // The agent may halt a little short of the waypoint (the patrol test allows 0.35 m), which
        // would spoil checks at an exact distance.
        RivalTransform().SetPosition(kWaypoints[waypoint]);
    }
    /// On the way from A to B.
    void WalkToB() {
        IdleAt(0);
        ASSERT_TRUE(StepUntilState(State::Walking));
        ASSERT_EQ(Heading(), 1);
        // Thirty frames of walking bring it clear of A, so what follows happens between two
        // waypoints.
        Step(30);
    }
};

TEST_F(RivalTest, PatrolsItsWaypointsInOrderIdlingAtEachWithARandomIdle) {
    EXPECT_EQ(Rival().GetState(), State::Walking) << "the tutorial is done: it sets off at once";
    EXPECT_TRUE(InRivalState("Walk"));
    // The second 0 proves the wrap from D back to A. While it walks to D the heading is 3 and the
    // index is already (3 + 1) % 4 = 0.
    for (const int expected : {0, 1, 2, 3, 0}) {
        ASSERT_EQ(Heading(), expected);
        EXPECT_EQ(Rival().GetCurrentWaypointIndex(), (expected + 1) % 4) << "the index names the one after";
        ASSERT_TRUE(StepUntilState(State::Idling, 60 * 15)) << "never reached waypoint " << expected;
        EXPECT_LT(Vector3::Distance(RivalTransform().GetPosition(), kWaypoints[expected]), 0.35f);
        // The script's state changes first; the animator needs one more frame to show the idle.
        Step();
        EXPECT_TRUE(InAnIdle());
        // Starts at one frame, not zero, because the Step above already used up a frame of this
        // idle.
        float idleSeconds = kDt;
        // The 10 s cap ends the loop if the rival never leaves; the upper bound below then fails.
        while (Rival().GetState() == State::Idling && idleSeconds < 10.0f) {
            Step();
            idleSeconds += kDt;
        }
        EXPECT_GE(idleSeconds, Rival().idleTime - kDt) << "an idle lasts idleTime";
        EXPECT_LT(idleSeconds, Rival().idleTime + 0.1f);
        EXPECT_TRUE(InRivalState("Walk"));
    }
}

TEST_F(RivalTest, TheCatAtExactlyHissDistanceIsHissedAtAndJustBeyondItIsNot) {
    IdleAt(0);
    const Vector3 rival = RivalTransform().GetPosition();
    // nextafter gives the smallest float above 3, about 3.00000024. With the rival at x = -6 the
    // sum and the difference stay exact, so the distance is not rounded back to 3; the ASSERT on
    // the next line confirms it.
    HoldCat(rival + Vector3(std::nextafter(3.0f, 4.0f), 0.0f, 0.0f));
    ASSERT_GT(Vector3::Distance(Cat().GetTransform().GetPosition(), rival), Rival().hissDistance);
    Step();
    EXPECT_EQ(Rival().GetState(), State::Idling);

    HoldCat(rival + Vector3(3.0f, 0.0f, 0.0f));
    // Exact equality is intended: the limit itself belongs to the hiss range, so the comparison
    // under test must include it.
    ASSERT_EQ(Vector3::Distance(Cat().GetTransform().GetPosition(), rival), Rival().hissDistance);
    Step();
    EXPECT_EQ(Rival().GetState(), State::Hissing);
    EXPECT_TRUE(RivalAgent().IsStopped());
    EXPECT_TRUE(Hiss().IsPlaying());
    EXPECT_EQ(GetSounds().CountPlays("hiss"), 1);
    Step();
    EXPECT_TRUE(InRivalState("Hiss"));
}

TEST_F(RivalTest, ACatHidingInABoxNearbyIsHissedAtAllTheSame) {
    IdleAt(0);
    // Two metres is well inside the 3 m hiss distance, so the box is the only thing that could
    // prevent the hiss.
    HoldCat(kWaypoints[0] + Vector3(2.0f, 0.0f, 0.0f));
    Cat().SetInBox(true);
    Step();
    EXPECT_EQ(Rival().GetState(), State::Hissing);
}

TEST_F(RivalTest, AHissLastsWhileTheCatStaysNearAndNeverLessThanTheCooldown) {
    IdleAt(0);
    HoldCat(kWaypoints[0] + Vector3(2.0f, 0.0f, 0.0f));
    Step();
    ASSERT_EQ(Rival().GetState(), State::Hissing);
    StepSeconds(5.0f);
    EXPECT_EQ(Rival().GetState(), State::Hissing) << "the cat is still near";
    // The cat stands 2 m along +x from the rival, so facing it means facing Vector3::Right().
    EXPECT_LT(Vector3::Angle(RivalTransform().GetForward(), Vector3::Right()), 1.0f) << "it faces the cat";

    // Gone after the cooldown: the hiss ends on the next frame, into a fresh idle at A.
    HoldCat(kFarAway);
    Step();
    EXPECT_EQ(Rival().GetState(), State::Idling);
    EXPECT_FALSE(RivalAgent().IsStopped());
    EXPECT_FALSE(Hiss().IsPlaying());

    // A cat that comes and goes at once: the hiss still lasts the cooldown.
    HoldCat(kWaypoints[0] + Vector3(2.0f, 0.0f, 0.0f));
    Step();
    ASSERT_EQ(Rival().GetState(), State::Hissing);
    HoldCat(kFarAway);
    // Stops 0.1 s short of the cooldown with the cat long gone, and the 0.15 s further down
    // carries the time about 0.05 s past it. The pair of checks brackets the end of the hiss.
    StepSeconds(Rival().hissCooldown - 0.1f);
    EXPECT_EQ(Rival().GetState(), State::Hissing);
    StepSeconds(0.15f);
    EXPECT_EQ(Rival().GetState(), State::Idling);
    Step();
    EXPECT_TRUE(InAnIdle());
    // A fresh idle: it lasts idleTime from the end of the hiss.
    StepSeconds(Rival().idleTime - 0.2f);
    // The hiss ended only about 0.05 s before the earlier Idling check, so even with the extra
    // frame this is still short of a full idleTime.
    EXPECT_EQ(Rival().GetState(), State::Idling);
}

TEST_F(RivalTest, AHissOnTheWayEndsWithAWalkToTheWaypointAfter) {
    WalkToB();
    // Placed relative to where the rival is now, since its position between A and B depends on how
    // far it has walked.
    HoldCat(RivalTransform().GetPosition() + Vector3(2.0f, 0.0f, 0.0f));
    Step();
    ASSERT_EQ(Rival().GetState(), State::Hissing);
    EXPECT_EQ(Heading(), 1) << "the destination stays";
    HoldCat(kFarAway);
    StepSeconds(Rival().hissCooldown + 0.05f);
    EXPECT_EQ(Rival().GetState(), State::Walking);
    // On the way to B the index already names C. The end of the hiss routes to that index, so B is
    // skipped, whereas a hiss that began in an idle ends in an idle.
    EXPECT_EQ(Heading(), 2);
    EXPECT_FALSE(RivalAgent().IsStopped());
}

struct NoiseCase {
    const char* name;
    // The state the test brings the rival into before the noise. Walking needs no preparation,
    // because the fixture's first frame has already set it off.
    State before;
    float distance;
    bool freezes;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const NoiseCase& c, std::ostream* os) {
    *os << c.name;
}

class RivalNoiseTest : public RivalTest, public ::testing::WithParamInterface<NoiseCase> {};

TEST_P(RivalNoiseTest, ANoiseNearerThanTenMetresFreezesItInEveryState) {
    const NoiseCase& c = GetParam();
    Granny().MakeGrannyAngry(); // a freeze lasts while she is angry
    if (c.before != State::Walking) {
        IdleAt(0);
        if (c.before == State::Hissing) {
            HoldCat(kWaypoints[0] + Vector3(2.0f, 0.0f, 0.0f));
            Step();
        } else if (c.before == State::Suspending) {
            // A noise on its own spot is at distance 0 and so always in range. The 30 frames that
            // follow only leave it frozen because Granny was made angry beforehand; with her calm
            // the freeze would end on the next frame.
            Rival().Suspend(kWaypoints[0]);
            Step(30);
        }
    }
    ASSERT_EQ(Rival().GetState(), c.before);
    ParticleSystem& particles = *Rival().suspenseParticle;
    // In the already frozen case the particles are playing by now. Stopping them makes the
    // IsPlaying check below prove that this very Suspend call started them again.
    particles.Stop();
    // Exact distances: the rival on a round spot, the noise straight east of it.
    RivalTransform().SetPosition({-6.0f, 0.0f, -4.0f});
    // For 10 the noise is at x = 4, exactly ten metres away, and is ignored; for 9.99 it is at x =
    // 3.99 and freezes the rival. The limit itself is therefore outside, unlike the hiss distance,
    // which includes its limit.
    Rival().Suspend({-6.0f + c.distance, 0.0f, -4.0f});
    // Checked before any Step: Suspend changes the state and the particles within the call, and
    // only the animator needs the frame below.
    EXPECT_EQ(Rival().GetState(), c.freezes ? State::Suspending : c.before);
    EXPECT_EQ(particles.IsPlaying(), c.freezes);
    Step();
    EXPECT_EQ(InRivalState("Suspend"), c.freezes);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Distances, RivalNoiseTest,
    ::testing::Values(NoiseCase{"WalkingAtExactlyTen", State::Walking, 10.0f, false},
                      NoiseCase{"WalkingJustInside", State::Walking, 9.99f, true},
                      NoiseCase{"IdlingAtExactlyTen", State::Idling, 10.0f, false},
                      NoiseCase{"IdlingJustInside", State::Idling, 9.99f, true},
                      NoiseCase{"HissingJustInside", State::Hissing, 9.99f, true},
                      NoiseCase{"AlreadyFrozenStartsAgain", State::Suspending, 9.99f, true}),
    [](const ::testing::TestParamInfo<NoiseCase>& param) { return std::string(param.param.name); });

struct FreezeEndCase {
    const char* name;
    bool grannyCalmsDown; ///< else the punishment cut scene's end calls SuspendStop
    // The waypoint index expected as the destination once the freeze is over.
    int heading;
};

void PrintTo(const FreezeEndCase& c, std::ostream* os) {
    *os << c.name;
}

class RivalFreezeEndTest : public RivalTest, public ::testing::WithParamInterface<FreezeEndCase> {};

TEST_P(RivalFreezeEndTest, AFreezeOnTheWayToBEndsWithAWalkPastIt) {
    const FreezeEndCase& c = GetParam();
    WalkToB();
    Granny().MakeGrannyAngry();
    Rival().Suspend(RivalTransform().GetPosition());
    StepSeconds(1.0f);
    EXPECT_EQ(Rival().GetState(), State::Suspending) << "frozen while she is angry";
    EXPECT_EQ(Heading(), 1) << "the agent keeps its destination";

    // The two ends advance differently from B, with the index at 2. SuspendStop acts within the
    // call and moves on once, to C, leaving index 3. Calming down is noticed on the next frame and
    // moves on twice, to D, leaving (3 + 1) % 4 = 0.
    if (c.grannyCalmsDown) {
        Granny().MakeGrannyNormal();
        Step();
    } else {
        Rival().SuspendStop();
    }
    EXPECT_EQ(Rival().GetState(), State::Walking);
    EXPECT_EQ(Heading(), c.heading);
    EXPECT_EQ(Rival().GetCurrentWaypointIndex(), (c.heading + 1) % 4);
    EXPECT_FALSE(Rival().suspenseParticle->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Ends, RivalFreezeEndTest,
                         ::testing::Values(FreezeEndCase{"GrannyCalmsDownToD", true, 3},
                                           FreezeEndCase{"PunishmentEndsToC", false, 2}),
                         [](const ::testing::TestParamInfo<FreezeEndCase>& param) {
                             return std::string(param.param.name);
                         });

// The hiss stops the agent, and it is the end of a hiss that releases it again. A freeze replaces
// the hissing state, so that end never comes, and neither the freeze nor its end touches the
// stopped flag.
TEST_F(RivalTest, AFreezeDuringAHissLeavesTheAgentStoppedUntilTheNextHissEnds) {
    IdleAt(0);
    HoldCat(kWaypoints[0] + Vector3(2.0f, 0.0f, 0.0f));
    Step();
    ASSERT_EQ(Rival().GetState(), State::Hissing);
    Granny().MakeGrannyAngry();
    Rival().Suspend(kWaypoints[0]);
    Step();
    EXPECT_TRUE(Hiss().IsPlaying()) << "the freeze leaves the hiss sound alone";
    HoldCat(kFarAway);
    StepSeconds(3.0f);
    EXPECT_EQ(Rival().GetState(), State::Suspending);
    EXPECT_TRUE(RivalAgent().IsStopped());

    Granny().MakeGrannyNormal();
    Step();
    ASSERT_EQ(Rival().GetState(), State::Walking);
    // It idled at A with the index at 1. Granny's calming moves on twice, past B to C, as in the
    // freeze-end cases above.
    EXPECT_EQ(Heading(), 2) << "B was passed over";
    EXPECT_FALSE(Hiss().IsPlaying());
    EXPECT_TRUE(RivalAgent().IsStopped());
    StepSeconds(3.0f);
    EXPECT_EQ(Rival().GetState(), State::Walking);
    // The state says Walking and the destination is C, yet three seconds later it is still at A
    // because the agent is stopped.
    EXPECT_LT(Vector3::Distance(RivalTransform().GetPosition(), kWaypoints[0]), 0.01f) << "it stands";

    // The next hiss releases it: on its way, so it goes on to the waypoint after C.
    HoldCat(kWaypoints[0] + Vector3(2.0f, 0.0f, 0.0f));
    // The rival has not left A, so a cat 2 m from that waypoint is again in hiss range, this time
    // while its state is Walking.
    Step();
    HoldCat(kFarAway);
    StepSeconds(Rival().hissCooldown + 0.05f);
    EXPECT_EQ(Rival().GetState(), State::Walking);
    // Heading for C the index was 3, so the end of this hiss routes to D.
    EXPECT_EQ(Heading(), 3);
    EXPECT_FALSE(RivalAgent().IsStopped());
    Step(30);
    EXPECT_GT(Vector3::Distance(RivalTransform().GetPosition(), kWaypoints[0]), 0.2f) << "it walks";
}

TEST_F(RivalTest, WithoutWaypointsAnEndedFreezeLeavesItIdling) {
    // Cleared after the fixture's first frame, which has already routed the rival to A and moved
    // the index to 1. That is why 1 is expected below and not 0.
    Rival().waypoints.clear();
    Granny().MakeGrannyAngry();
    Rival().Suspend(RivalTransform().GetPosition());
    Rival().SuspendStop();
    EXPECT_EQ(Rival().GetState(), State::Idling);
    EXPECT_EQ(Rival().GetCurrentWaypointIndex(), 1) << "the index stays";
}

// The noise call of every noisy house object finds the first active rival itself.
TEST_F(RivalTest, TheNoiseCallFreezesTheActiveRivalOutsideTheSandboxOnly) {
    MischiefNoise::SetRivalSearch(nullptr);
    Granny().MakeGrannyAngry();
    // One metre is far inside the ten-metre limit, so only the sandbox flag or the inactive object
    // can keep the rival from freezing. No frame runs in this test, so the point stays valid for
    // all three calls.
    const Vector3 near = RivalTransform().GetPosition() + Vector3(1.0f, 0.0f, 0.0f);

    MischiefNoise::Call(near, true);
    EXPECT_EQ(Rival().GetState(), State::Walking) << "the sandbox has no rival to tell";

    Rival().GetGameObject().SetActive(false);
    MischiefNoise::Call(near, false);
    // Switched on again before the state is read, so the check is about the call made while it was
    // hidden.
    Rival().GetGameObject().SetActive(true);
    EXPECT_EQ(Rival().GetState(), State::Walking) << "a hidden rival hears nothing";

    MischiefNoise::Call(near, false);
    EXPECT_EQ(Rival().GetState(), State::Suspending);
    EXPECT_EQ(Granny().callPoint, near) << "Granny is called first";
}

// A first run: no preference and the tutorial not done yet.
class RivalFirstRunTest : public RivalTest {
protected:
    bool TutorialComplete() const override { return false; }
    const char* ExtraObjects() const override {
        // The object gives the tests a Tutorial::Instance whose flag they can change in mid-run.
        // The leading comma continues the scene's object list.
        return R"(, { "name": "Tutorial", "components": [ { "type": "Tutorial" } ] })";
    }
};

TEST_F(RivalFirstRunTest, ANeverRoutedRivalIdlesUntilTheTutorialIsComplete) {
    ASSERT_EQ(Tutorial::Instance->tutorialComplete, false);
    EXPECT_FALSE(RivalAgent().IsPathPending());
    // Zero remaining distance looks just like an arrival, which is how a rival that was never
    // routed comes to idle at its start.
    EXPECT_EQ(RivalAgent().GetRemainingDistance(), 0.0f) << "no destination, nothing left to walk";
    Step();
    EXPECT_EQ(Rival().GetState(), State::Idling);
    StepSeconds(10.0f);
    EXPECT_EQ(Rival().GetState(), State::Idling);
    EXPECT_LT(Vector3::Distance(RivalTransform().GetPosition(), kRivalStart), 1e-3f);

    // Setting the flag on the live instance is enough: the rival looks at it again while idling,
    // and the ten seconds above have used up its idle time.
    Tutorial::Instance->tutorialComplete = true;
    Step();
    EXPECT_EQ(Rival().GetState(), State::Walking) << "idleTime has long passed: it leaves at once";
    EXPECT_EQ(Heading(), 0);
}

TEST_F(RivalFirstRunTest, AFreezeThatEndsBeforeTheTutorialSendsItOnAnyway) {
    Step();
    ASSERT_EQ(Rival().GetState(), State::Idling);
    Rival().Suspend(kRivalStart); // Granny is calm: it ends on the next frame
    Step();
    // The end of a freeze routes the rival without asking for the tutorial, although the plain
    // idle in the test before waits for it.
    EXPECT_EQ(Rival().GetState(), State::Walking);
    EXPECT_EQ(Heading(), 1) << "A chosen by the end of the freeze, then passed over";
}

struct EyesCase {
    const char* name;
    // An offset from the rival's start. Every case is more than 3 m away, the nearest being (-1.5,
    // 0, 4) at about 4.27 m, so no hiss can interfere.
    Vector3 cat; ///< from the rival, which faces +x
    bool inBox;
    bool follow;
};

void PrintTo(const EyesCase& c, std::ostream* os) {
    *os << c.name;
}

class RivalEyesTest : public RivalFirstRunTest, public ::testing::WithParamInterface<EyesCase> {
protected:
    // Drops the Tutorial object the parent adds but keeps its unfinished tutorial. The test
    // measures from kRivalStart, so it depends on the rival staying there.
    const char* ExtraObjects() const override { return ""; }
};

TEST_P(RivalEyesTest, TheEyesFollowTheViewOnlyWhileTheCatIsInFrontAndOutOfABox) {
    const EyesCase& c = GetParam();
    // A yaw of 90 degrees turns its forward axis from +z to +x, the direction the offsets in the
    // cases assume.
    RivalTransform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    Transform& leftEye = *Rival().leftEye;
    Transform& rightEye = *Rival().rightEye;
    // Must be read before the next frame. So far the cat was at a right angle to the rival's old
    // +z facing, so the eyes are still at rest; after the turn a cat in front moves them.
    const Quaternion rest = leftEye.GetLocalRotation();
    // First the eyes are turned away from rest by a cat in front ...
    HoldCat(kRivalStart + Vector3(5.0f, 0.0f, 1.5f));
    Step();
    // Without this the cases that expect rest would also pass if the eyes had never moved at all.
    ASSERT_GT(Quaternion::Angle(leftEye.GetLocalRotation(), rest), 5.0f);

    // ... then the case: the eyes take the view in one frame (the fixed step is 0.02 s), or go back
    // to rest.
    HoldCat(kRivalStart + c.cat);
    Cat().SetInBox(c.inBox);
    Step();
    // The eyes aim at the main camera, not at the cat; the cat's place only decides whether they
    // do. Their up axis is the one that points along the gaze.
    const Vector3 view = Camera::GetMain()->GetTransform().GetPosition();
    if (c.follow) {
        for (Transform* eye : {&leftEye, &rightEye})
            EXPECT_LT(Vector3::Angle(eye->GetUp(), view - eye->GetPosition()), 0.5f) << eye->GetName();
    } else {
        // The way back to rest is gradual, so it gets 1.5 s, while following has to be complete
        // after the single frame above.
        StepSeconds(1.5f);
        for (Transform* eye : {&leftEye, &rightEye})
            EXPECT_LT(Quaternion::Angle(eye->GetLocalRotation(), rest), 0.5f) << eye->GetName();
    }
}

// Measured from the +x facing, the cat is about 17 degrees off in the two front cases, 84 in
// FarToTheSide and 111 in BehindToTheSide. The 84-degree case shows that being slightly ahead of
// the rival does not yet count as in front.
INSTANTIATE_TEST_SUITE_P(Views, RivalEyesTest,
                         ::testing::Values(EyesCase{"InFront", {5, 0, -1.5f}, false, true},
                                           EyesCase{"InFrontButInABox", {5, 0, -1.5f}, true, false},
                                           EyesCase{"FarToTheSide", {0.5f, 0, 5}, false, false},
                                           EyesCase{"BehindToTheSide", {-1.5f, 0, 4}, false, false}),
                         [](const ::testing::TestParamInfo<EyesCase>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
