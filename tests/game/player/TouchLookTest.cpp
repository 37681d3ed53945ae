// The touch look: which finger turns the view, and by how much.

#include "Scripts/player/UICanvasControllerInput.h"
#include "engine/core/Transform.h"
#include "tests/game/player/PlayerTest.h"

using namespace engine;

namespace {

constexpr Vector2 kStick{200.0f, 180.0f};
// On the right half of the screen, where a finger may be taken for the look. kStick is on the left
// half, which the look leaves alone.
constexpr Vector2 kRight{900.0f, 400.0f};

// Builds on the player scene and reads the results in two places: GetLookInput for the finger
// taken and Inputs().look for the movement.
class TouchLookTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // One look step per pixel, so that the look reads in pixels.
        Look().sensitivity = 1.0f;
    }
    UICanvasControllerInput& Look() const {
        return *GameObject::Find("PlayInterface")->GetComponent<UICanvasControllerInput>();
    }
};

TEST_F(TouchLookTest, AFollowedFingerWritesItsMovementIntoTheLook) {
    TouchDown(1, kRight);
    Step();
    // This is a place in the list of touches, not a finger id: finger 1 is the only touch, so it
    // has index 0. The value is -1 when no finger is followed.
    EXPECT_EQ(Look().GetLookInput(), 0);
    EXPECT_EQ(Inputs().look, Vector2::Zero());
    TouchMove(1, kRight + Vector2(30.0f, 20.0f));
    Step();
    // The vertical sign flips: 20 pixels up the screen become -20, because a positive look value
    // pitches the view down.
    EXPECT_EQ(Inputs().look, Vector2(30.0f, -20.0f));
    Step();
    EXPECT_EQ(Inputs().look, Vector2::Zero()) << "a finger at rest gives no look";
}

TEST_F(TouchLookTest, AStepOfMoreThanAHundredPixelsCountsForNothing) {
    TouchDown(1, kRight);
    Step();
    struct Case {
        Vector2 step;
        Vector2 look;
    };
    // The limit is on the length of the step, not on each axis. 81 and 60 give about 100.8 pixels
    // and are dropped whole, not shortened to 100.
    const Case cases[] = {
        {{80.0f, 60.0f}, {80.0f, -60.0f}}, // exactly 100 pixels
        {{81.0f, 60.0f}, {0.0f, 0.0f}},
        {{-20.0f, 0.0f}, {-20.0f, 0.0f}}, // counted again from where the finger is
    };
    Vector2 at = kRight;
    for (const Case& c : cases) {
        // The position builds up over the cases, so the third step starts where the dropped one
        // ended. Had the finger's last position not been updated there, the third look would be
        // (61, -60).
        at += c.step;
        TouchMove(1, at);
        Step();
        EXPECT_EQ(Inputs().look, c.look);
    }
}

TEST_F(TouchLookTest, AFingerOnTheInterfaceIsNeverTaken) {
    const Vector2 jump = ScreenCentreOf(Ui("JumpButton"));
    // The button has to be on the right half, or the finger would be refused for its side and the
    // test would prove nothing about the interface.
    ASSERT_GT(jump.x, 640.0f);
    TouchDown(1, jump);
    Step();
    TouchMove(1, jump + Vector2(-30.0f, 10.0f));
    Step();
    EXPECT_EQ(Look().GetLookInput(), -1);
    EXPECT_EQ(Inputs().look, Vector2::Zero());
}

TEST_F(TouchLookTest, TwoFingersDownInOneFrameOfferOnlyTheSecond) {
    TouchDown(1, kRight);
    TouchDown(2, kRight + Vector2(100.0f, 50.0f));
    Step();
    // Both fingers are on the right half and off the controls, so either could serve. Index 1
    // shows that the later one in the list was taken.
    EXPECT_EQ(Look().GetLookInput(), 1);
}

TEST_F(TouchLookTest, TheFollowedFingerTakesOverWhenTheStickFingerLifts) {
    TouchDown(0, kStick);
    Step();
    TouchDown(1, kRight);
    Step();
    ASSERT_EQ(Look().GetLookInput(), 1);
    TouchMove(1, kRight + Vector2(10.0f, 0.0f));
    Step();
    EXPECT_EQ(Inputs().look, Vector2(10.0f, 0.0f));

    // The stick finger lifts: the look finger is listed once more as the second touch, then as
    // the first, counted afresh from where it is (no jump of the view).
    TouchUp(0);
    Step();
    TouchMove(1, kRight + Vector2(25.0f, 0.0f));
    Step();
    // The 25 pixels moved during the hand-over are dropped. The next move to 35 then gives 35 - 25
    // = 10, not 35.
    EXPECT_EQ(Inputs().look, Vector2::Zero());
    TouchMove(1, kRight + Vector2(35.0f, 0.0f));
    Step();
    EXPECT_EQ(Inputs().look, Vector2(10.0f, 0.0f));

    // The followed finger lifts: the look stops until another finger is taken.
    TouchUp(1);
    Step();
    EXPECT_EQ(Look().GetLookInput(), -1);
    EXPECT_EQ(Inputs().look, Vector2::Zero());
    // More frames without a touch must not bring back the last look value.
    Step(3);
    EXPECT_EQ(Inputs().look, Vector2::Zero());
}

TEST_F(TouchLookTest, AfterTheHandOverANewStickFingerDoesNotTakeTheLook) {
    TouchDown(0, kStick);
    Step();
    TouchDown(1, kRight);
    Step();
    TouchUp(0);
    // Two frames are needed: in the first the look finger is still listed second, and only in the
    // second does it become the first touch.
    Step(2);
    ASSERT_EQ(Look().GetLookInput(), 0) << "the look finger is the first touch now";

    // The stick is pressed again: that finger is listed second, after the look finger.
    TouchDown(2, kStick);
    Step();
    // Both fingers move in the same frame by different amounts, so a look of 40 would show that
    // the stick finger had been followed.
    TouchMove(2, kStick + Vector2(40.0f, 0.0f));
    TouchMove(1, kRight + Vector2(10.0f, 0.0f));
    Step();
    EXPECT_EQ(Inputs().look, Vector2(10.0f, 0.0f)) << "the view follows the look finger, not the stick";
    TouchUp(1);
    Step();
    // The stick finger is still down and is now the only touch, yet it must not be taken over for
    // the look.
    EXPECT_EQ(Look().GetLookInput(), -1);
    EXPECT_EQ(Inputs().look, Vector2::Zero());
}

TEST_F(TouchLookTest, ACancelledFingerStopsTheLookLikeALiftedOne) {
    TouchDown(1, kRight);
    Step();
    TouchMove(1, kRight + Vector2(10.0f, 0.0f));
    Step();
    ASSERT_EQ(Inputs().look, Vector2(10.0f, 0.0f));
    TouchCancel(1);
    Step();
    EXPECT_EQ(Look().GetLookInput(), -1);
    EXPECT_EQ(Inputs().look, Vector2::Zero());
}

TEST_F(TouchLookTest, DraggingRightTurnsTheCatRightAndDraggingUpTurnsTheViewUp) {
    const float yaw = Cat().GetTransform().GetEulerAngles().y;
    TouchDown(1, kRight);
    Step();
    TouchMove(1, kRight + Vector2(20.0f, 10.0f));
    // The finger moves only in the first of these frames. The others must add nothing, so the turn
    // stays at one degree per pixel: 20 in yaw and -10 in pitch.
    Step(3);
    EXPECT_NEAR(Cat().GetTransform().GetEulerAngles().y, yaw + 20.0f, 1e-3f);
    EXPECT_NEAR(Controller().GetCameraPivotPitch(), -10.0f, 1e-4f);
    // Ten degrees up give a forward y of about 0.17, which is over the bound.
    EXPECT_GT(CameraForward().y, 0.1f);
}

// Runs on a screen of odd width, where half the width is not a whole number.
class HalfwayLineTest : public TouchLookTest {
protected:
    engine::Settings MakeSettings() override {
        // Starts from the inherited settings and changes the width alone, so the rest of the
        // set-up stays as in the other look tests.
        engine::Settings settings = TouchLookTest::MakeSettings();
        settings.screenWidth = 1081;
        return settings;
    }
};

TEST_F(HalfwayLineTest, AnOddWidthRoundsTheHalfwayLineDown) {
    struct Case {
        float x;
        int lookInput;
    };
    // Half of 1081 is 540.5, rounded down to 540. A finger has to be strictly to the right of
    // that: 540 is refused and 540.5 is taken, which a line at 540.5 would refuse too.
    for (const Case c : {Case{540.0f, -1}, Case{540.5f, 0}}) {
        TouchDown(1, Vector2(c.x, 500.0f));
        Step();
        EXPECT_EQ(Look().GetLookInput(), c.lookInput) << "x = " << c.x;
        TouchUp(1);
        Step();
    }
}

} // namespace
