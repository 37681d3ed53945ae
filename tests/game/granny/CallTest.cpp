/*
 * Checks how a call sends the granny angrily to a point, how she looks out there and what calms
 * her again. CallTest adds a radio to the scene and parks the cat out of sight; a test then calls
 * her or presses a key, steps the game and reads her mood, flags, animation and music. Some tests
 * let her really walk, while others set the clock and her start times by hand to hit a limit
 * exactly. Such overrides must follow CallGranny, which stamps the walk clock and clears the
 * look-out. TutorialGateTest repeats the set-up with the tutorial still open.
 */
#include <string>

#include "Scripts/objects/Radio.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "tests/game/granny/GrannyTest.h"

using namespace engine;

namespace {

// The cat stays in its corner, more than 7 m from every call point: she never sees it.
class CallTest : public GrannyTest {
protected:
    // The radio is part of the scene because the music helpers below read Radio::Instance without
    // a null check.
    std::string TestSceneText() const override { return SceneText("", kRadio); }
    void SetUp() override {
        GrannyTest::SetUp();
        // The cat is parked before the step, so that this frame can't already make the granny spot
        // it.
        HoldCat(kCatStart);
        Step();
    }
    bool ChaseMusicOn() const { return Radio::Instance->suspense->IsPlaying(); }
    bool CalmMusicOn() const { return Radio::Instance->casual->IsPlaying(); }
};

TEST_F(CallTest, CallMakesHerAngryWithTheChaseMusicAndAHmm) {
    GrannyStory& granny = Granny();
    // Taken before the call because she starts walking in the next frame; the sound has to come
    // from where she stood, give or take that frame's stride.
    const Vector3 where = GrannyPosition();
    granny.CallGranny({-2.0f, 0.0f, 5.0f});
    EXPECT_EQ(granny.grannyMood, GrannyMood::Angry);
    EXPECT_TRUE(granny.chasingCat);
    EXPECT_FALSE(granny.lookout);
    EXPECT_FALSE(granny.catSpotted);
    EXPECT_EQ(granny.callPoint, Vector3(-2.0f, 0.0f, 5.0f));
    // Exact equality holds because no frame passes between the call and this check.
    EXPECT_EQ(granny.walkToCallPointStartTime, Time::GetTime());
    EXPECT_EQ(GrannyAnimator().GetSpeed(), 3.0f);
    EXPECT_TRUE(ChaseMusicOn());
    Step();
    ASSERT_EQ(GetSounds().CountPlays("grannyHmm"), 1);
    for (const AudioPlayRecord& play : GetSounds().GetPlays()) {
        if (play.clipName == "grannyHmm") {
            EXPECT_LT(Vector3::Distance(play.position, where), 0.2f);
        }
    }
}

TEST_F(CallTest, WalksToTheCallPointLooksOutAndGivesUpSixSecondsLater) {
    GrannyStory& granny = Granny();
    const Vector3 call{-2.0f, 0.0f, 5.0f};
    granny.CallGranny(call);
    // 600 frames are 10 s of walking at most; the wait ends in the very frame in which the
    // look-out begins.
    ASSERT_TRUE(StepUntil([&] { return granny.lookout; }, 600));
    EXPECT_LT(Vector3::Distance(GrannyPosition(), call), 1.5f);
    EXPECT_GT(Vector3::Distance(GrannyPosition(), call), 1.3f); // it began as she came within 1.5 m
    EXPECT_EQ(granny.lookoutTime, Time::GetTime());
    EXPECT_TRUE(InState("LookOut"));

    const float lookoutTime = granny.lookoutTime;
    ASSERT_TRUE(StepUntil([&] { return granny.grannyMood == GrannyMood::Normal; }, 60 * 8));
    EXPECT_GT(Time::GetTime() - lookoutTime, 6.0f);
    // Two frames of slack: the limit must be passed, but she gives up at the first chance after
    // it.
    EXPECT_LT(Time::GetTime() - lookoutTime, 6.0f + 2.0f * kDt);
    EXPECT_FALSE(granny.chasingCat);
    EXPECT_FALSE(granny.catSpotted);
    EXPECT_EQ(GrannyAnimator().GetSpeed(), 1.0f);
    EXPECT_TRUE(CalmMusicOn());
    // Tells the two ways of giving up apart: the walk's time limit logs this line, the end of a
    // look-out doesn't.
    EXPECT_FALSE(Logged(LogLevel::Info, "MaxWalkingTimeLimit"));
    // Back to the routine: she heads for her current stop again.
    Step(2);
    EXPECT_TRUE(InState("Walk"));
    EXPECT_TRUE(Agent().IsEnabled());
}

TEST_F(CallTest, LookOutStartsOnlyInsideOneAndAHalfMetres) {
    GrannyStory& granny = Granny();
    // The call point gets her own height, so the distance is purely horizontal and exactly 1.5.
    const float height = GrannyPosition().y;
    GrannyTransform().SetPosition({0.0f, height, 0.0f});
    Time::SetTimeForTests(2.0f);
    granny.CallGranny({0.0f, height, 1.5f});
    // A step of zero length runs her update without moving her or the clock. At 1.5 m nothing
    // happens and at 1.49 m the look-out starts, so the comparison is strict.
    StepExactly(0.0f);
    EXPECT_FALSE(granny.lookout);
    granny.callPoint.z = 1.49f;
    StepExactly(0.0f);
    EXPECT_TRUE(granny.lookout);
}

TEST_F(CallTest, AtExactlySixSecondsAfterTheLookOutSheIsStillLooking) {
    GrannyStory& granny = Granny();
    granny.CallGranny(GrannyPosition());
    granny.walkToCallPointStartTime = 2.0f;
    granny.lookout = true;
    granny.lookoutTime = 2.0f;
    // 8 - 2 is exactly 6, which isn't enough; the quarter second below makes it 6.25. These
    // numbers are exact in binary floating point, so rounding can't decide the result.
    Time::SetTimeForTests(8.0f);
    StepExactly(0.0f);
    EXPECT_EQ(granny.grannyMood, GrannyMood::Angry);
    EXPECT_TRUE(granny.chasingCat);
    StepExactly(0.25f);
    EXPECT_EQ(granny.grannyMood, GrannyMood::Normal);
}

TEST_F(CallTest, WalkRunsOutAtExactlyItsTimeLimit) {
    GrannyStory& granny = Granny();
    granny.walkToCallPointMaxTime = 15.0f;
    granny.CallGranny({7.0f, 0.0f, 7.0f});
    granny.walkToCallPointStartTime = 1.0f;
    Time::SetTimeForTests(15.5f);
    // 15.75 - 1 = 14.75 is still below the limit of 15. The next step gives 16 - 1 = 15 and ends
    // the walk, so this limit is inclusive, unlike that of the look-out.
    StepExactly(0.25f); // 15.75
    EXPECT_FALSE(Logged(LogLevel::Info, "MaxWalkingTimeLimit"));
    StepExactly(0.25f); // 16.0
    EXPECT_EQ(CountLogged(LogLevel::Info, "MaxWalkingTimeLimit"), 1);
    EXPECT_EQ(granny.grannyMood, GrannyMood::Normal);
    EXPECT_FALSE(granny.chasingCat);
}

TEST_F(CallTest, KeyRWithoutARecentCallRunsOutInTheSameUpdate) {
    GrannyStory& granny = Granny();
    // The key doesn't stamp the walk clock. With no call before it, the old start time lies so far
    // back at 30 s that the walk it begins is over at once.
    Time::SetTimeForTests(30.0f);
    KeyDown(KeyCode::R);
    Step();
    EXPECT_EQ(CountLogged(LogLevel::Info, "MaxWalkingTimeLimit"), 1);
    EXPECT_EQ(granny.grannyMood, GrannyMood::Normal);
    EXPECT_FALSE(granny.chasingCat);
    EXPECT_EQ(granny.cat.Get(), &Cat().GetGameObject());
}

TEST_F(CallTest, KeyRSendsHerOffAngryWithoutRestartingAClock) {
    GrannyStory& granny = Granny();
    granny.CallGranny({-2.0f, 0.0f, 5.0f});
    // Time has to pass here, since a clock restarted by the key would otherwise show the same
    // value as the saved one.
    StepSeconds(0.5f);
    const float walkClock = granny.walkToCallPointStartTime;
    const float chaseClock = granny.chaseStartTime;
    KeyDown(KeyCode::R);
    Step();
    KeyUp(KeyCode::R);
    EXPECT_EQ(granny.grannyMood, GrannyMood::Angry);
    EXPECT_TRUE(granny.chasingCat);
    EXPECT_FALSE(granny.catSpotted);
    EXPECT_EQ(granny.walkToCallPointStartTime, walkClock);
    EXPECT_EQ(granny.chaseStartTime, chaseClock);
    EXPECT_TRUE(ChaseMusicOn());
}

TEST_F(CallTest, KeyNCalmsHerMoodButKeepsTheSpeedTheMusicAndTheSpottedCat) {
    GrannyStory& granny = Granny();
    granny.HitByCat();
    Step();
    KeyDown(KeyCode::N);
    Step();
    KeyUp(KeyCode::N);
    // The key resets only the mood and the chase flag. Giving up after a look-out also returns the
    // animator to speed 1 and brings back the calm music, so the two are not interchangeable.
    EXPECT_EQ(granny.grannyMood, GrannyMood::Normal);
    EXPECT_FALSE(granny.chasingCat);
    EXPECT_TRUE(granny.catSpotted);
    EXPECT_EQ(GrannyAnimator().GetSpeed(), 3.0f);
    EXPECT_TRUE(ChaseMusicOn());
    EXPECT_TRUE(InState("Stand"));
}

TEST_F(CallTest, CatSeenInTheFrameSheGivesUpMakesTheNextCallAChase) {
    GrannyStory& granny = Granny();
    Time::SetTimeForTests(10.0f);
    granny.CallGranny(GrannyPosition());
    granny.lookout = true;
    granny.lookoutTime = 3.5f;
    Vector3 ahead = GrannyTransform().GetForward();
    // Flattened before it is normalised, so the cat ends up a full 3 m ahead of her on the floor
    // even if she faces slightly up or down.
    ahead.y = 0.0f;
    const Vector3 catPosition = GrannyPosition() + ahead.Normalized() * 3.0f;
    HoldCat({catPosition.x, 0.0f, catPosition.z});
    StepExactly(0.25f); // 6.75 s after the look-out: she gives up, and sees the cat in that frame
    EXPECT_EQ(granny.grannyMood, GrannyMood::Normal);
    EXPECT_FALSE(granny.chasingCat);
    EXPECT_TRUE(granny.catSpotted);
    EXPECT_EQ(granny.cat.Get(), &Cat().GetGameObject());
    // 10 + 0.25: the sighting starts the chase clock in the same frame that ends the look-out.
    EXPECT_EQ(granny.chaseStartTime, 10.25f);

    const Vector3 call{-6.0f, 0.0f, 6.0f};
    granny.CallGranny(call);
    // The sighting outranks the new call: her destination is the cat's position, and the call
    // point is more than 5 m away from it.
    StepExactly(0.25f);
    EXPECT_FALSE(granny.lookout);
    EXPECT_LT(Vector3::Distance(Agent().GetDestination(), Cat().GetTransform().GetPosition()), 0.5f);
    EXPECT_GT(Vector3::Distance(Agent().GetDestination(), call), 5.0f);
}

// Until the tutorial is complete she keeps to her spot, even when called.
class TutorialGateTest : public CallTest {
protected:
    // Overrides the answer the base fixture gives, so the same scene starts with the tutorial
    // unfinished.
    bool TutorialComplete() const override { return false; }
};

TEST_F(TutorialGateTest, SheStaysOnHerSpotUntilTheTutorialIsComplete) {
    GrannyStory& granny = Granny();
    const Vector3 start = GrannyPosition();
    StepSeconds(3.0f);
    EXPECT_TRUE(InState("Stand"));
    EXPECT_LT(Vector3::Distance(start, GrannyPosition()), 1e-4f);

    // The 6 s stepped below exceed this limit of 5 s, yet she neither moves nor logs: while the
    // gate is closed the walk clock isn't judged. It isn't paused either, so the first frame after
    // completion finds the time used up and calms her.
    granny.walkToCallPointMaxTime = 5.0f;
    granny.CallGranny({-2.0f, 0.0f, 5.0f});
    StepSeconds(6.0f);
    EXPECT_EQ(granny.grannyMood, GrannyMood::Angry);
    EXPECT_LT(Vector3::Distance(start, GrannyPosition()), 1e-4f);
    EXPECT_FALSE(Logged(LogLevel::Info, "MaxWalkingTimeLimit"));

    // The call's walk clock decides once the tutorial is done.
    Prefs::SetInt("TutorialComplete", 1);
    Step();
    EXPECT_EQ(CountLogged(LogLevel::Info, "MaxWalkingTimeLimit"), 1);
    EXPECT_EQ(granny.grannyMood, GrannyMood::Normal);
}

} // namespace
