// The sandbox grandmother in the walled test room: calls and the chase clock, the sight tests, the
// turn and the swing, the pan's mood changes, the knock-out and its recovery, and the limb sounds.

#include <ostream>
#include <string>

#include "Scripts/flow/SleepEyes.h"
#include "Scripts/granny/GrannySandbox.h"
#include "Scripts/granny/Limb.h"
#include "Scripts/objects/Radio.h"
#include "Scripts/player/CatPlayer.h"
#include "Scripts/player/FirstPersonController.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/granny/GrannyTest.h"

using namespace engine;

namespace {

// The override's chaseMaxTime of 10 is the number the time-out tests subtract from the clock, so
// they must change together with it. The walk points and the look point are given as scene paths,
// which the room text has to contain.
constexpr std::string_view kSandboxGranny =
    R"(        { "prefab": "GrannySandbox", "name": "Granny", "transform": { "position": [0, 0, 0] },
          "overrides": [ { "path": "", "type": "GrannySandbox", "fields": {
              "walkPoints": ["Stops/KitchenChair", "Stops/Window", "Stops/Couch"],
              "lookPoint": "PlayerCat/LookPoint", "actionTime": 2, "chaseMaxTime": 10 } } ] })";

// She stands in the middle of the room facing +z; the cat waits in a box in the south-east corner,
// out of her sight, until a test shows it; the radio plays.
class SandboxGrannyTest : public GameTest {
protected:
    // The order matters: the scene must exist before the cat is touched, and the cat goes into its
    // box before the zero step, so that she cannot notice it when Start runs. The cat's controller
    // is switched off so that it stays where PutCat places it. A clock of 4 with steps such as
    // 0.125 or 0.5 adds up without rounding, which lets the tests compare times for equality.
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(LoadSceneText(GrannyTest::RoomText(kSandboxGranny, GrannyTest::kRadio)));
        // Granny() dereferences this same cast without a check, so a scene with another kind of
        // grandmother has to fail here first.
        ASSERT_NE(dynamic_cast<GrannySandbox*>(::Granny::Instance.Get()), nullptr);
        Cat().GetComponent<FirstPersonController>()->SetEnabled(false);
        Cat().SetInBox(true); // out of her sight until a test shows it
        Time::SetTimeForTests(4.0f);
        StepExactly(0.0f); // Start runs
    }
    // The instance is looked up at each call, so after a scene reload this gives the new
    // grandmother, while a reference taken earlier still means the old one. The leading :: is
    // needed because this function hides the class of the same name inside the fixture.
    static GrannySandbox& Granny() { return *dynamic_cast<GrannySandbox*>(::Granny::Instance.Get()); }
    static CatPlayer& Cat() { return *CatPlayer::Instance.Get(); }
    static void PutCat(Vector3 position) { Cat().GetTransform().SetPosition(position); }
    Animator& GrannyAnimator() { return *Granny().GetComponent<Animator>(); }
    NavMeshAgent& Agent() { return *Granny().GetComponent<NavMeshAgent>(); }
    Transform& Pan() { return *Granny().pan; }
    bool PanShown() { return Pan().GetGameObject().IsActiveSelf(); }
    bool InState(std::string_view state) {
        return GrannyAnimator().GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    bool ChaseMusicOn() const { return Radio::Instance->suspense->IsPlaying(); }
    bool CalmMusicOn() const { return Radio::Instance->casual->IsPlaying(); }
    // Advances the engine by exactly dt instead of the usual frame time. A step of 0 runs a frame
    // without moving the clock, which the tests use before they count sounds.
    void StepExactly(float dt) { GetEngine().Step(dt); }
    int Plays(const char* clip) { return GetSounds().CountPlays(clip); }
    /// She has seen the cat standing `distance` in front of her and chases it.
    void ChaseCatAt(float distance) {
        // The box has to go first, since a boxed cat is not seen at any distance. She faces +z, so
        // a cat on the z axis is straight ahead of her.
        Cat().SetInBox(false);
        PutCat({0.0f, 0.0f, distance});
        Granny().ForceCheckForCat();
        // A failed assertion in a void helper leaves the helper but not the test that called it,
        // so the test's later checks may fail as well.
        ASSERT_TRUE(Granny().catSpotted);
    }
};

TEST_F(SandboxGrannyTest, CallDrawsThePanWithTheChaseMusicAndAHmmAndLeavesTheBaseMoodAlone) {
    GrannySandbox& granny = Granny();
    EXPECT_FALSE(PanShown()) << "no pan on her routine";
    granny.CallGranny({-2.0f, 0.0f, 5.0f});
    EXPECT_EQ(granny.GetMood(), GrannyMood::Angry);
    // The sandbox mood is kept apart from the base class's field: after a call GetMood gives Angry
    // while grannyMood is still Normal. Code that reads the base field does not see her sandbox
    // mood.
    EXPECT_EQ(static_cast<::Granny&>(granny).grannyMood, GrannyMood::Normal);
    EXPECT_TRUE(granny.chasingCat);
    EXPECT_EQ(granny.chaseStartTime, Time::GetTime());
    EXPECT_TRUE(ChaseMusicOn());
    EXPECT_TRUE(PanShown());
    // The pan is active at once but starts at scale zero and grows over the next steps. It has its
    // full size by 0.125 + 0.25 = 0.375 s after the call.
    EXPECT_EQ(Pan().GetLocalScale(), Vector3::Zero());
    StepExactly(0.125f);
    EXPECT_TRUE(InState("WalkPan"));
    EXPECT_EQ(Plays("grannyHmm"), 1);
    StepExactly(0.25f);
    EXPECT_EQ(Pan().GetLocalScale(), Vector3::One());
    // She walks to the noise and looks round there.
    ASSERT_TRUE(StepUntil([&] { return granny.lookout; }));
    EXPECT_LT(Vector3::Distance(granny.GetTransform().GetPosition(), granny.callPoint), 1.5f);
}

TEST_F(SandboxGrannyTest, KeyRBeforeAnyCallSendsHerToTheOrigin) {
    GrannySandbox& granny = Granny();
    granny.GetTransform().SetPosition({3.0f, 0.0f, 3.0f});
    // The agent is warped along with the transform so that both agree on where she is. From (3, 0,
    // 3) the origin is about 4.2 m away, so ending within 1.5 m of it proves that she walked.
    Agent().Warp({3.0f, 0.0f, 3.0f});
    KeyDown(KeyCode::R);
    // The key stays down through one whole step, so that her update gets to see the press before
    // it is released.
    StepExactly(0.125f);
    KeyUp(KeyCode::R);
    EXPECT_EQ(granny.GetMood(), GrannyMood::Angry);
    EXPECT_TRUE(granny.chasingCat);
    EXPECT_EQ(granny.cat.Get(), nullptr) << "the key sets no target";
    ASSERT_TRUE(StepUntil([&] { return granny.lookout; }));
    EXPECT_LT(Vector3::Distance(granny.GetTransform().GetPosition(), Vector3::Zero()), 1.5f);
}

TEST_F(SandboxGrannyTest, KeyNHidesThePanAtOnceAndCalmsOnlyHerMood) {
    GrannySandbox& granny = Granny();
    granny.CallGranny({-2.0f, 0.0f, 5.0f});
    // Half a second lets the pan reach full size first, so the next step shows it vanishing from
    // there without the scale-down that MakeGrannyNormal goes through.
    StepExactly(0.5f);
    KeyDown(KeyCode::N);
    StepExactly(0.125f);
    EXPECT_EQ(granny.GetMood(), GrannyMood::Normal);
    EXPECT_FALSE(granny.chasingCat);
    EXPECT_FALSE(PanShown());
    EXPECT_TRUE(ChaseMusicOn()) << "the music is left as it is";
}

TEST_F(SandboxGrannyTest, HerWalkSoundsHerOwnFootsteps) {
    StepSeconds(2.0f); // on her way to the kitchen chair
    int steps = 0;
    for (const AudioPlayRecord& play : GetSounds().GetPlays()) {
        // Searching backwards from position 0 can match at the very start and nowhere else, so
        // this is a prefix test that accepts any numbered footstep clip.
        if (play.clipName.rfind("grannyStep", 0) == 0)
            ++steps;
    }
    EXPECT_GE(steps, 3);
    // A walk clip whose event finds no receiver would log this warning, so its absence shows that
    // the event reached a component on her.
    EXPECT_FALSE(Logged(LogLevel::Warning, "animation event \"PlayFootstepSound\" has no receiver"));
}

struct SightCase {
    const char* name;
    float degrees;  ///< from her facing
    float distance; ///< from her
    bool inBox;
    bool ownSight;   ///< LookForCat, through ForceCheckForCat: 85 degrees, any call point
    bool throwSight; ///< LookForPlayerCat: 160 degrees, within 7 m of the call point
};

// GoogleTest prints the parameter of a failed case through this function. It is found by argument
// lookup, so it has to stay in the namespace of SightCase.
void PrintTo(const SightCase& c, std::ostream* os) {
    *os << c.name;
}

class SandboxSightTest : public SandboxGrannyTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(SandboxSightTest, SeesByAngleBoxAndCallPoint) {
    const SightCase& c = GetParam();
    GrannySandbox& granny = Granny();
    // Turns her forward direction about the vertical axis and stretches it to the distance. At 84
    // degrees and 3 m the cat ends up about 2.98 m to her side and 0.31 m ahead.
    const Vector3 at = Quaternion::AngleAxis(c.degrees, Vector3::Up()) * Vector3::Forward() * c.distance;
    PutCat(at);
    Cat().SetInBox(c.inBox);
    // The call point is put where she stands, so the cat's distance from her is also its distance
    // from the call.
    granny.callPoint = {0.0f, 0.0f, 0.0f};
    const float clock = granny.chaseStartTime;
    StepExactly(0.0f);
    // The throw sight has to be tried first: it leaves catSpotted alone, whereas ForceCheckForCat
    // sets it and starts a chase. In the other order the check for no sighting would fail whenever
    // her own sight succeeds.
    EXPECT_EQ(granny.LookForPlayerCat(), c.throwSight);
    // Seeing a throw restarts the chase clock, so a changed start time tells that it was seen, and
    // an unchanged one that a failed look leaves the clock alone.
    EXPECT_EQ(granny.chaseStartTime != clock, c.throwSight);
    EXPECT_FALSE(granny.catSpotted) << "a throw seen sets no sighting";
    granny.ForceCheckForCat();
    EXPECT_EQ(granny.catSpotted, c.ownSight);
    EXPECT_EQ(granny.chasingCat, c.ownSight);
}

// The cases at 84 and 86 degrees enclose the 85 degree limit of her own sight, and 86 is still
// inside the 160 of the throw sight. At 7.5 m it is the other way round: the 7 m rule stops the
// throw sight, while her own sight ignores the call point. 170 degrees lies outside both, and the
// box defeats both even straight ahead.
INSTANTIATE_TEST_SUITE_P(Cases, SandboxSightTest,
                         ::testing::Values(SightCase{"Ahead", 0.0f, 3.0f, false, true, true},
                                           SightCase{"Inside85", 84.0f, 3.0f, false, true, true},
                                           SightCase{"At85", 86.0f, 3.0f, false, false, true},
                                           SightCase{"Behind", 170.0f, 3.0f, false, false, false},
                                           SightCase{"FarFromTheCallPoint", 0.0f, 7.5f, false, true, false},
                                           SightCase{"InABox", 0.0f, 2.0f, true, false, false}),
                         [](const ::testing::TestParamInfo<SightCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(SandboxGrannyTest, ACallDuringAChaseRestartsTheClockAndKeepsHerOnTheCat) {
    GrannySandbox& granny = Granny();
    ChaseCatAt(6.0f);
    StepExactly(0.5f);
    // The call comes from the corner behind her, far from the cat at z = 6, so the destination
    // checked below tells which of the two she follows.
    granny.CallGranny({-6.0f, 0.0f, -6.0f});
    EXPECT_EQ(granny.chaseStartTime, Time::GetTime());
    StepExactly(0.125f);
    EXPECT_TRUE(granny.catSpotted);
    EXPECT_LT(Vector3::Distance(Agent().GetDestination(), Vector3(0.0f, 0.0f, 6.0f)), 0.3f);
    // The sighting and the call together give one hum.
    EXPECT_EQ(Plays("grannyHmm"), 1);
}

TEST_F(SandboxGrannyTest, AtExactlyTheChaseTimeNothingHappensThenTheFistThreatAndTheCalmDown) {
    GrannySandbox& granny = Granny();
    ChaseCatAt(6.0f);
    // The clock reads 4 here, so the start becomes -5.875. The next step gives 4.125 + 5.875 = 10,
    // exactly the chase time, and the one after it 10.125. These values have no rounding error,
    // which the equality case depends on.
    granny.chaseStartTime = Time::GetTime() - 10.0f + 0.125f; // 10 s end on the next exact step
    // From where she stands this is 135 degrees off her facing and about 8.5 m away, outside her
    // 85 degree sight and far beyond the reach of the pan.
    PutCat({6.0f, 0.0f, -6.0f});
    StepExactly(0.125f);
    EXPECT_TRUE(granny.chasingCat) << "elapsed equals the chase time: neither step";
    StepExactly(0.125f);
    EXPECT_FALSE(granny.chasingCat);
    EXPECT_EQ(granny.chaseStartTime, Time::GetTime()) << "the time-out restarts the clock";
    // The agent is off while she makes her threat, so she stays on the spot.
    EXPECT_FALSE(Agent().IsEnabled());
    StepExactly(0.125f);
    EXPECT_TRUE(InState("FistThreat"));
    EXPECT_EQ(granny.GetMood(), GrannyMood::Angry);

    // A call before the delayed calm-down: she is angry again, and calmed anyway when it runs.
    granny.CallGranny({-4.0f, 0.0f, 4.0f});
    EXPECT_TRUE(granny.chasingCat);
    // The calm-down was scheduled by the time-out, 0.125 s before the call. These 3 s therefore
    // carry the clock past its 3 s delay, and the call in between has not cancelled it.
    StepSeconds(3.0f);
    EXPECT_EQ(granny.GetMood(), GrannyMood::Normal);
    EXPECT_FALSE(granny.chasingCat);
    EXPECT_TRUE(granny.catSpotted) << "only a knock-out makes her forget the cat";
    // Calming starts the pan's scale-down, and the pan is put away when that ends, so it needs
    // this extra time after the mood has changed.
    StepSeconds(0.5f);
    EXPECT_FALSE(PanShown());
    EXPECT_TRUE(CalmMusicOn());

    // The next call goes straight after the cat, wherever it is.
    granny.CallGranny({-4.0f, 0.0f, 4.0f});
    StepExactly(0.125f);
    EXPECT_LT(Vector3::Distance(Agent().GetDestination(), Vector3(6.0f, 0.0f, -6.0f)), 0.5f);
}

TEST_F(SandboxGrannyTest, GivingUpInTheFrameSheSeesTheCatLeavesHerCalmWithTheCatSpotted) {
    GrannySandbox& granny = Granny();
    // The call point is half a metre from her, close enough that a single step brings her to the
    // lookout.
    granny.CallGranny({0.0f, 0.0f, 0.5f});
    StepExactly(0.125f);
    ASSERT_TRUE(granny.lookout);
    granny.lookoutTime = Time::GetTime() - 6.0f; // more than 6 s after the next step
    Cat().SetInBox(false);
    PutCat({0.0f, 0.0f, 5.0f});
    // The look round may have turned her, so she is set to face +z again, towards the cat. The
    // sighting and the end of the lookout then fall into the same step.
    GrannyAnimator().GetTransform().SetRotation(Quaternion::Identity());
    StepExactly(0.125f);
    EXPECT_EQ(granny.GetMood(), GrannyMood::Normal);
    EXPECT_FALSE(granny.chasingCat);
    // The sighting leaves its mark in this flag, but giving up has the last word on mood and
    // chase. She ends the frame calm, and her next call would go after the cat.
    EXPECT_TRUE(granny.catSpotted);
    EXPECT_FALSE(granny.lookout);
    EXPECT_EQ(granny.chaseStartTime, Time::GetTime());
}

TEST_F(SandboxGrannyTest, WithinThreeMetresSheTurnsHerSideToTheCatAndSwingsThenTheSandboxStartsAgain) {
    GrannySandbox& granny = Granny();
    // The cat starts just beyond three metres, so the first step can be checked before she has
    // finished her turn.
    ChaseCatAt(3.1f);
    Transform& self = granny.GetTransform();
    StepExactly(0.125f);
    EXPECT_TRUE(granny.chased);
    EXPECT_FALSE(granny.aimed);
    // The agent keeps the cat's position of that frame as its destination.
    EXPECT_LT(Vector3::Distance(Agent().GetDestination(), Vector3(0.0f, 0.0f, 3.1f)), 0.3f);
    ASSERT_TRUE(StepUntil([&] { return granny.aimed; }));
    // Her right side points to -z while the cat is at +z, so she stands side-on with her left to
    // it.
    EXPECT_NEAR(Vector3::Angle(self.GetRight(), Vector3(0.0f, 0.0f, -1.0f)), 0.0f, 0.1f) << "cat on her left";

    ASSERT_TRUE(StepUntil([&] { return Plays("panHit") == 1; }, 180));
    EXPECT_TRUE(InState("Hit"));
    const float hitTime = Time::GetTime();
    EXPECT_TRUE(granny.aimed) << "her flags stay";
    // The old grandmother goes with her scene, so after the wait her address is compared but the
    // reference is not used again.
    const ::Granny* old = &granny;
    ASSERT_TRUE(StepUntil([&] { return ::Granny::Instance.Get() != old; }, 180));
    // The sandbox starts again 2 s after the hit. Both moments are noticed at the end of a frame,
    // hence the slack of two frames.
    EXPECT_NEAR(Time::GetTime() - hitTime, 2.0f, 2.0f * kDt);
    EXPECT_EQ(SceneManager::GetActiveScene().GetName(), "SandboxScene");
}

TEST_F(SandboxGrannyTest, TheReloadEndsTheOldGrandmothersPendingCallsAndChanges) {
    GrannySandbox& granny = Granny();
    ChaseCatAt(6.0f);
    // 11 s is already past the chase time of 10, so the next step runs the time-out and leaves its
    // delayed calm-down pending.
    granny.chaseStartTime = Time::GetTime() - 11.0f; // the time-out: a calm-down 3 s later
    StepExactly(0.125f);
    granny.HitByCat();         // the glide back 20 s later
    granny.MakeGrannyNormal(); // the pan's scale-down
    granny.HitByPan();         // the sandbox starts again 2 s later
    const ::Granny* old = &granny;
    ASSERT_TRUE(StepUntil([&] { return ::Granny::Instance.Get() != old; }, 180));
    GrannySandbox& fresh = Granny();
    // The latest pending call was due 20 s after the knock-out. The reload takes about 2 s and
    // these 22 s follow, so a call that survived the reload would have run by now.
    StepSeconds(22.0f);
    EXPECT_FALSE(fresh.IsKnockedOut());
    // The sounds are counted over both scenes: one grunt and one pan hit from the old grandmother,
    // and none added by the new one.
    EXPECT_EQ(Plays("grannyGrunt"), 1);
    EXPECT_EQ(Plays("panHit"), 1);
}

TEST_F(SandboxGrannyTest, NormalThenAngryWithinTheScaleDownLeavesThePanHidden) {
    GrannySandbox& granny = Granny();
    granny.MakeGrannyAngry();
    StepSeconds(0.5f);
    granny.MakeGrannyNormal();
    // This step ends inside the scale-down, so she turns angry while its completion is still to
    // come.
    StepExactly(0.125f);
    granny.MakeGrannyAngry();
    StepSeconds(0.5f);
    EXPECT_EQ(granny.GetMood(), GrannyMood::Angry);
    EXPECT_FALSE(PanShown()) << "the earlier scale-down's completion put it away";
}

TEST_F(SandboxGrannyTest, AKnockOutGruntsOnceIgnoresHitsAndEndsAngryWhereSheLay) {
    GrannySandbox& granny = Granny();
    ChaseCatAt(6.0f);
    StepExactly(0.125f);
    const Vector3 standing = granny.GetTransform().GetPosition();
    // Standing, only her head collides and every body follows the rig.
    for (Collider* collider : granny.GetGameObject().GetComponentsInChildren<Collider>()) {
        // The collider should be enabled exactly when its object carries the head tag, so this
        // fails both for a head that is off and for another part that is on.
        EXPECT_EQ(collider->IsEnabled(), collider->GetGameObject().CompareTag("GrannyHead"))
            << collider->GetGameObject().GetName();
    }
    for (Rigidbody* body : granny.GetGameObject().GetComponentsInChildren<Rigidbody>())
        EXPECT_TRUE(body->IsKinematic()) << body->GetGameObject().GetName();
    // The positions are stored in the order in which the bodies are found and compared by index
    // after the recovery, so both searches must return the bodies in the same order.
    std::vector<Vector3> pose;
    for (Rigidbody* body : granny.GetGameObject().GetComponentsInChildren<Rigidbody>())
        pose.push_back(body->GetTransform().GetPosition());

    granny.HitByCat();
    EXPECT_TRUE(granny.IsKnockedOut());
    EXPECT_FALSE(granny.catSpotted) << "she forgets the cat";
    // The animator has to be off while the bodies fall, otherwise it would write her bones back
    // into the animated pose.
    EXPECT_FALSE(GrannyAnimator().IsEnabled());
    EXPECT_TRUE(Agent().IsStopped());
    EXPECT_TRUE(CalmMusicOn());
    for (Rigidbody* body : granny.GetGameObject().GetComponentsInChildren<Rigidbody>())
        EXPECT_FALSE(body->IsKinematic()) << body->GetGameObject().GetName();
    for (Collider* collider : granny.GetGameObject().GetComponentsInChildren<Collider>())
        EXPECT_TRUE(collider->IsEnabled()) << collider->GetGameObject().GetName();
    StepSeconds(5.0f);
    granny.HitByCat();
    // 5 + 15.2 = 20.2 s after the knock-out, just past the 20 s at which the glide back begins.
    // The two extra hits thus cover the time she lies and the time she glides, and neither grunts.
    StepSeconds(15.2f); // into the glide back
    granny.HitByCat();
    EXPECT_EQ(Plays("grannyGrunt"), 1);

    ASSERT_TRUE(StepUntil([&] { return !granny.IsKnockedOut(); }, 120));
    EXPECT_EQ(granny.GetMood(), GrannyMood::Angry);
    EXPECT_TRUE(granny.chasingCat);
    EXPECT_FALSE(Agent().IsStopped());
    EXPECT_TRUE(GrannyAnimator().IsEnabled());
    EXPECT_TRUE(ChaseMusicOn());
    // Her own standing place becomes the call point, so the angry search after the recovery begins
    // where she was hit.
    EXPECT_EQ(granny.callPoint, standing);
    std::size_t i = 0;
    for (Rigidbody* body : granny.GetGameObject().GetComponentsInChildren<Rigidbody>()) {
        EXPECT_TRUE(body->IsKinematic());
        EXPECT_LT(Vector3::Distance(body->GetTransform().GetPosition(), pose[i++]), 0.02f)
            << body->GetGameObject().GetName() << " is back in her pose";
    }
    for (Collider* collider : granny.GetGameObject().GetComponentsInChildren<Collider>()) {
        EXPECT_EQ(collider->IsEnabled(), collider->GetGameObject().CompareTag("GrannyHead"))
            << collider->GetGameObject().GetName();
    }
    granny.HitByCat();
    StepExactly(0.0f);
    EXPECT_EQ(Plays("grannyGrunt"), 2) << "the next knock-out grunts again";
}

TEST_F(SandboxGrannyTest, AKnockOutDuringTheSwingGivesNoHit) {
    GrannySandbox& granny = Granny();
    ChaseCatAt(3.1f);
    // The swing animation starts before the hit lands, so the knock-out falls between the two.
    ASSERT_TRUE(StepUntil([&] { return InState("Hit"); }));
    granny.HitByCat();
    StepSeconds(3.0f);
    EXPECT_EQ(Plays("panHit"), 0);
    // The sleep screen need not exist in this room, so the instance is tested first. Either no
    // screen or one that is not asleep passes.
    EXPECT_FALSE(SleepEyes::Instance.Get() != nullptr && SleepEyes::Instance->sleep);
}

TEST_F(SandboxGrannyTest, EachLimbSoundsAtMostOnceASecondAndNeverAgainstHerOwnBody) {
    GrannySandbox& granny = Granny();
    std::vector<Limb*> limbs = granny.GetGameObject().GetComponentsInChildren<Limb>();
    // The test uses the first two limbs, one to strike the other and both to strike the floor.
    ASSERT_GE(limbs.size(), 2u);
    GameObject* floor = Find("Room/Floor");
    // The contacts are built by hand and passed straight to the limbs, so nothing has to fall for
    // real and the timing is exact.
    Collision onFloor;
    onFloor.collider = floor->GetComponent<Collider>();
    Collision onHead;
    onHead.collider = Find("Granny/Rig/Hips/Chest/Head")->GetComponent<Collider>();
    Collision onLimb;
    onLimb.collider = limbs[1]->GetComponent<Collider>();
    onLimb.rigidbody = limbs[1]->GetComponent<Rigidbody>();

    StepSeconds(1.0f); // past the first second of the frame clock
    limbs[0]->OnCollisionEnter(onHead);
    limbs[0]->OnCollisionEnter(onLimb);
    StepExactly(0.0f);
    // Which of the two clips plays is left open, so their counts are added.
    EXPECT_EQ(Plays("limbThud1") + Plays("limbThud2"), 0);
    // Limb 0 still sounds here in the same frame as the touches of her own body, so an ignored
    // contact does not use up its second.
    limbs[0]->OnCollisionEnter(onFloor);
    limbs[1]->OnCollisionEnter(onFloor);
    // The third floor contact repeats limb 0 and stays silent: three contacts, two sounds. The
    // limit is kept for each limb by itself.
    limbs[0]->OnCollisionEnter(onFloor);
    StepExactly(0.0f);
    EXPECT_EQ(Plays("limbThud1") + Plays("limbThud2"), 2) << "two limbs sound in the same frame";
    // 1.05 s is just over the one second limit, so limb 0 may sound again and the total goes from
    // 2 to 3.
    StepSeconds(1.05f);
    limbs[0]->OnCollisionEnter(onFloor);
    StepExactly(0.0f);
    EXPECT_EQ(Plays("limbThud1") + Plays("limbThud2"), 3);
}

} // namespace
