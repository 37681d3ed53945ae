// Turning the view: the look threshold, the pitch clamp, and the view while the cat is in a box.

#include "engine/core/Transform.h"
#include "tests/game/player/PlayerTest.h"

using namespace engine;

namespace {

TEST(ClampAngleTest, WrapsOnceThenClamps) {
    struct Case {
        float angle, min, max, result;
    };
    // One turn of 360 is added below -360 or taken off above 360, and then the range applies. So
    // -400 becomes -40, and 800 becomes 440 with no second turn. Exactly -360 is not wrapped and
    // is clamped to -90.
    const Case cases[] = {
        {45.0f, -90.0f, 90.0f, 45.0f},       {120.0f, -90.0f, 90.0f, 90.0f},
        {-120.0f, -90.0f, 90.0f, -90.0f},    {-400.0f, -90.0f, 90.0f, -40.0f},
        {400.0f, -90.0f, 90.0f, 40.0f},      {-360.0f, -90.0f, 90.0f, -90.0f},
        {800.0f, -1000.0f, 1000.0f, 440.0f}, {-800.0f, -1000.0f, 1000.0f, -440.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FirstPersonController::ClampAngle(c.angle, c.min, c.max), c.result) << c.angle;
    }
}

class ViewTest : public PlayerTest {
protected:
    float Yaw() const { return Cat().GetTransform().GetEulerAngles().y; }
    // Writes the look again before each frame, so every frame gets the full value whether or not
    // the last one used it up.
    void LookFor(Vector2 look, int frames) {
        for (int i = 0; i < frames; ++i) {
            Inputs().look = look;
            Step();
        }
    }
};

TEST_F(ViewTest, ALookBelowTheThresholdDoesNotTurn) {
    // The threshold is on the length of the look: this one is about 0.099 long and is ignored. The
    // next, (0.09, 0.05), is about 0.103 long and counts, although neither of its parts reaches
    // 0.1.
    LookFor(Vector2(0.07f, 0.07f), 1);
    EXPECT_FLOAT_EQ(Yaw(), 0.0f);
    EXPECT_FLOAT_EQ(Controller().GetCameraPivotPitch(), 0.0f);
    LookFor(Vector2(0.09f, 0.05f), 1);
    EXPECT_NEAR(Yaw(), 0.09f, 1e-4f);
    EXPECT_NEAR(Controller().GetCameraPivotPitch(), 0.05f, 1e-6f);
}

TEST_F(ViewTest, ThePitchStaysWithinItsClamp) {
    LookFor(Vector2(0.0f, 70.0f), 3);
    EXPECT_EQ(Controller().GetCameraPivotPitch(), 90.0f);
    EXPECT_NEAR(CameraForward().y, -1.0f, 1e-4f) << "a positive pitch looks down";
    // The pitch must be clamped in each frame, not just when read: from 90 it goes to 20, -50 and
    // then -90. An unclamped sum would end at 210 - 280 = -70.
    LookFor(Vector2(0.0f, -70.0f), 4);
    EXPECT_EQ(Controller().GetCameraPivotPitch(), -90.0f);
    EXPECT_NEAR(CameraForward().y, 1.0f, 1e-4f);
}

TEST_F(ViewTest, InABoxTheCatStaysPutButTheViewStillTurns) {
    Cat().SetInBox(true);
    const Vector3 start = Cat().GetTransform().GetPosition();
    // Taken before the inputs are set, so that a jump or gravity acting in the box would show as a
    // difference.
    const float verticalVelocity = Controller().GetVerticalVelocity();
    Inputs().move = Vector2(0.0f, 1.0f);
    Inputs().jump = true;
    // Two frames of (15, 5) add up to 30 degrees of yaw and 10 of pitch, while the move and jump
    // inputs must have no effect.
    LookFor(Vector2(15.0f, 5.0f), 2);
    EXPECT_EQ(Cat().GetTransform().GetPosition(), start);
    EXPECT_EQ(Controller().GetVerticalVelocity(), verticalVelocity);
    EXPECT_NEAR(Yaw(), 30.0f, 1e-3f);
    EXPECT_NEAR(Controller().GetCameraPivotPitch(), 10.0f, 1e-4f);
}

} // namespace
