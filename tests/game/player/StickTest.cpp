// The floating stick: it jumps under the finger, its output follows the drag, and it returns to
// rest on release.

#include "Scripts/player/UIVirtualJoystick.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/player/PlayerTest.h"

using namespace engine;

namespace {

// The stick's area: 260 pixels square, resting with its centre at (210, 210).
constexpr Vector2 kPress{200.0f, 180.0f};
// Half of the 260 pixel side: a drag this long from the centre ends on the container's edge.
constexpr float kHalfSize = 130.0f;

// The helpers look the stick up by path at each call and keep no pointer to it.
class StickTest : public PlayerTest {
protected:
    UIVirtualJoystick& Stick() const { return *Ui("Stick").GetComponent<UIVirtualJoystick>(); }
    Vector2 StickPosition() const {
        const Vector3 p = Ui("Stick").GetTransform().GetPosition();
        return Vector2(p.x, p.y);
    }
    Vector2 Knob() const {
        // The knob is read relative to its anchor, so it is zero at rest wherever the container
        // has jumped to. The cast to a reference throws if the element has no RectTransform.
        return dynamic_cast<RectTransform&>(Ui("Stick/Knob").GetTransform()).GetAnchoredPosition();
    }
};

TEST_F(StickTest, PressDragAndRelease) {
    const Vector2 rest = StickPosition();
    EXPECT_EQ(rest, Stick().GetInitialJoystickPos());

    // The press is 10 pixels left of and 30 below the resting centre, so it lands inside the area
    // and the jump of the container can be seen.
    TouchDown(0, kPress);
    Step();
    EXPECT_EQ(StickPosition(), kPress) << "the stick jumps under the finger";
    EXPECT_EQ(Inputs().move, Vector2::Zero());
    EXPECT_EQ(Knob(), Vector2::Zero());

    struct DragCase {
        Vector2 offset;
        Vector2 output;
        Vector2 knob;
    };
    // The output is the offset divided by 104 pixels and has no limit: 52 / 104 = 0.5, 130 / 104 =
    // 1.25 and -260 / 104 = -2.5. The knob moves 50 pixels per unit of output but stops at 50, so
    // 0.5 gives 25 while 1.25 and -2.5 both give 50 in size.
    const DragCase drags[] = {
        {{52.0f, 52.0f}, {0.5f, 0.5f}, {25.0f, 25.0f}},
        {{kHalfSize, 0.0f}, {1.25f, 0.0f}, {50.0f, 0.0f}},          // the container's edge
        {{0.0f, -2.0f * kHalfSize}, {0.0f, -2.5f}, {0.0f, -50.0f}}, // beyond it the knob stays at its range
    };
    for (const DragCase& d : drags) {
        // Each offset counts from the press point, not from the drag before it, so the cases do
        // not add up.
        TouchMove(0, kPress + d.offset);
        Step();
        EXPECT_NEAR(Inputs().move.x, d.output.x, 1e-5f);
        EXPECT_NEAR(Inputs().move.y, d.output.y, 1e-5f);
        EXPECT_NEAR(Knob().x, d.knob.x, 1e-3f);
        EXPECT_NEAR(Knob().y, d.knob.y, 1e-3f);
    }

    TouchUp(0);
    Step();
    EXPECT_EQ(StickPosition(), rest);
    EXPECT_EQ(Inputs().move, Vector2::Zero());
    EXPECT_EQ(Knob(), Vector2::Zero());
}

TEST_F(StickTest, InversionAndMultiplierShapeTheOutputButNotTheKnob) {
    struct Case {
        bool invertX;
        bool invertY;
        float multiplier;
        Vector2 output;
    };
    const Case cases[] = {
        {false, false, 1.0f, {0.5f, 1.0f}},
        {true, false, 1.0f, {-0.5f, 1.0f}},
        {false, true, 1.0f, {0.5f, -1.0f}},
        {true, true, 2.0f, {-1.0f, -2.0f}},
    };
    for (const Case& c : cases) {
        Stick().invertXOutputValue = c.invertX;
        Stick().invertYOutputValue = c.invertY;
        Stick().magnitudeMultiplier = c.multiplier;
        TouchDown(0, kPress);
        Step();
        // The drag gives (52 / 104, 104 / 104) = (0.5, 1.0) before shaping. In the last case both
        // signs flip and the multiplier of 2 makes it (-1, -2).
        TouchMove(0, kPress + Vector2(52.0f, 104.0f));
        Step();
        EXPECT_NEAR(Inputs().move.x, c.output.x, 1e-5f);
        EXPECT_NEAR(Inputs().move.y, c.output.y, 1e-5f);
        // The knob has to stay under the finger, so it moves up and to the right even in the cases
        // where the output is inverted.
        EXPECT_GT(Knob().x, 0.0f);
        EXPECT_GT(Knob().y, 0.0f);
        // The finger lifts before the next case so that each case starts with a new press from the
        // resting stick.
        TouchUp(0);
        Step();
    }
}

TEST_F(StickTest, PushingTheStickUpWalksTheCatForward) {
    const Vector3 start = Cat().GetTransform().GetPosition();
    TouchDown(0, kPress);
    Step();
    TouchMove(0, kPress + Vector2(0.0f, 80.0f));
    StepSeconds(1.0f);
    TouchUp(0);
    Step();
    const Vector3 moved = Cat().GetTransform().GetPosition() - start;
    // The cat starts out facing +z, so forward movement shows in z alone and x must stay where it
    // was.
    EXPECT_GT(moved.z, 2.0f);
    EXPECT_NEAR(moved.x, 0.0f, 1e-3f);
    EXPECT_EQ(Inputs().move, Vector2::Zero());
}

} // namespace
