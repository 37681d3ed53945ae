// Walking, sprinting, jumping and falling: the movement controller driven through the input holder
// and the on-screen jump button.

#include <cmath>
#include <ostream>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "tests/game/player/PlayerTest.h"

using namespace engine;

namespace {

struct SpeedCase {
    const char* name;
    bool sprint;
    bool analog;
    Vector2 stick;
    float settled;
    bool exact; ///< the band rule snaps it to the target
};

// Lists the case by its name (in test names and failures), not as raw bytes.
void PrintTo(const SpeedCase& c, std::ostream* os) {
    *os << c.name;
}

class SpeedTest : public PlayerTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedTest, SpeedSettlesByTheBandRule) {
    const SpeedCase& c = GetParam();
    Inputs().analogMovement = c.analog;
    Inputs().sprint = c.sprint;
    Inputs().move = c.stick;
    StepSeconds(2.0f);
    if (c.exact) {
        EXPECT_EQ(Controller().GetSpeed(), c.settled);
    } else {
        EXPECT_NEAR(Controller().GetSpeed(), c.settled, 0.01f);
    }
    // The cat covers that speed along its forward (+z), and nothing sideways.
    const Vector3 before = Cat().GetTransform().GetPosition();
    Step(60);
    const Vector3 moved = Cat().GetTransform().GetPosition() - before;
    EXPECT_NEAR(moved.z, c.settled, 0.1f);
    EXPECT_NEAR(moved.x, 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpeedTest,
    ::testing::Values(SpeedCase{"Walk", false, false, {0.0f, 1.0f}, 4.0f, true},
                      SpeedCase{"Sprint", true, false, {0.0f, 1.0f}, 6.0f, true},
                      SpeedCase{
                          "HalfStickGivesFullSpeedWithoutAnalog", false, false, {0.0f, 0.5f}, 4.0f, true},
                      SpeedCase{"HalfStickGivesHalfSpeedWithAnalog", false, true, {0.0f, 0.5f}, 2.0f, false},
                      // Approaching from below, the speed lands inside the band and is snapped.
                      SpeedCase{"LongStickSettlesAtTheTarget", false, true, {0.0f, 1.25f}, 4.0f, true}),
    [](const ::testing::TestParamInfo<SpeedCase>& param) { return std::string(param.param.name); });

class MovementTest : public PlayerTest {
protected:
    Animator& Paws() const { return *Controller().pawsAnimator.Get(); }
    bool PawsInJump() const {
        return Paws().GetCurrentAnimatorStateInfo(0).IsName("Jump") ||
               Paws().GetNextAnimatorStateInfo(0).IsName("Jump");
    }
    float Height() const { return Cat().GetTransform().GetPosition().y; }
};

TEST_F(MovementTest, TheStickAtRestStopsTheCatAtOnceWhileTheSpeedDecays) {
    Inputs().move = Vector2(0.0f, 1.0f);
    StepSeconds(1.0f);
    ASSERT_EQ(Controller().GetSpeed(), 4.0f);
    EXPECT_TRUE(Paws().GetBool("Run"));

    Inputs().move = Vector2::Zero();
    const Vector3 before = Cat().GetTransform().GetPosition();
    Step();
    const Vector3 after = Cat().GetTransform().GetPosition();
    EXPECT_FLOAT_EQ(after.x, before.x);
    EXPECT_FLOAT_EQ(after.z, before.z);
    EXPECT_GT(Controller().GetSpeed(), 0.0f);
    EXPECT_LT(Controller().GetSpeed(), 4.0f);

    // "Run" follows the speed of the frame before.
    ASSERT_TRUE(StepUntil([&] { return Controller().GetSpeed() <= 1.0f; }, 120));
    EXPECT_TRUE(Paws().GetBool("Run"));
    Step();
    EXPECT_FALSE(Paws().GetBool("Run"));
}

TEST_F(MovementTest, OnTheGroundEachMoveUsesMinusTwoPlusGravity) {
    EXPECT_TRUE(Controller().Grounded);
    EXPECT_FLOAT_EQ(Controller().GetVerticalVelocity(), -2.0f + Controller().Gravity * kDt);
}

TEST_F(MovementTest, AHeldJumpButtonJumpsOnceAndAPressInTheAirDoesNothing) {
    StepSeconds(0.2f);
    const float ground = Height();
    const Vector2 jump = ScreenCentreOf(Ui("JumpButton"));
    TouchDown(1, jump);
    float peak = ground;
    int jumpEntries = 0;
    bool wasInJump = false;
    for (int frame = 0; frame < 180; ++frame) {
        Step();
        peak = std::max(peak, Height());
        if (PawsInJump() && !wasInJump)
            ++jumpEntries;
        wasInJump = PawsInJump();
    }
    // The held request sets the jump speed again on every frame the ground sphere still touches the
    // floor (up to 0.5 - 0.14 m), so the jump tops out that much above its nominal height.
    const float groundReach = Controller().GroundedRadius + Controller().GroundedOffset;
    EXPECT_NEAR(peak - ground, Controller().JumpHeight + groundReach, 0.1f);
    EXPECT_EQ(jumpEntries, 1) << "one jump, and one trigger, for a held button";
    EXPECT_NEAR(Height(), ground, 0.01f) << "no second jump while still held";

    // Released and pressed again while in the air: that request is cleared before landing.
    TouchUp(1, jump);
    Step();
    Inputs().jump = true;
    Step(10);
    ASSERT_GT(Height() - ground, 0.1f);
    TouchDown(1, jump);
    Step();
    EXPECT_TRUE(StepUntil([&] { return !Inputs().jump; }, 5));
    StepSeconds(1.5f);
    EXPECT_NEAR(Height(), ground, 0.01f);
    TouchUp(1, jump);
    Step();
}

TEST_F(MovementTest, AfterLandingTheNextJumpWaitsForTheTimeout) {
    StepSeconds(0.2f);
    Inputs().jump = true;
    ASSERT_TRUE(StepUntil([&] { return !Controller().Grounded; }, 30));
    ASSERT_TRUE(StepUntil([&] { return Controller().Grounded; }, 120));
    const float landed = Time::GetTime();
    Inputs().jump = true;
    ASSERT_TRUE(StepUntil([&] { return Controller().GetVerticalVelocity() > 0.0f; }, 30));
    const float waited = Time::GetTime() - landed;
    EXPECT_GE(waited, Controller().JumpTimeout - 1e-4f);
    EXPECT_LE(waited, Controller().JumpTimeout + 2.0f * kDt + 1e-4f);
}

TEST_F(MovementTest, WithTheCharacterControllerOffTheCatStaysWhereItIs) {
    // The story grandmother switches it off when she catches the cat.
    Cat().GetComponent<CharacterController>()->SetEnabled(false);
    const Vector3 start = Cat().GetTransform().GetPosition();
    Inputs().move = Vector2(0.0f, 1.0f);
    Inputs().jump = true;
    StepSeconds(1.0f);
    EXPECT_EQ(Cat().GetTransform().GetPosition(), start);
    Cat().GetComponent<CharacterController>()->SetEnabled(true);
    Inputs().jump = false;
    StepSeconds(0.5f);
    EXPECT_GT(Cat().GetTransform().GetPosition().z - start.z, 0.5f) << "and walks again once it is on";
}

class FallTest : public PlayerTest {
protected:
    std::string SceneText() const override {
        return R"({ "name": "TestScene",
                    "objects": [ { "prefab": "PlayerCat" }, { "prefab": "PlayInterface" } ] })";
    }
};

TEST_F(FallTest, AFallKeepsAcceleratingPastTheTerminalValue) {
    EXPECT_FALSE(Controller().Grounded);
    StepSeconds(5.0f);
    EXPECT_LT(Controller().GetVerticalVelocity(), -70.0f);
    EXPECT_NEAR(Controller().GetVerticalVelocity(), Controller().Gravity * Time::GetTime(), 1.0f);
}

} // namespace
