/*
 * Drives the input state one frame at a time and checks what it reports for touches, the primary
 * pointer and keys. Each BeginFrame call is one frame and takes the events that arrived since the
 * last; an empty list still advances the state, which is how finished touches disappear and
 * one-frame signals end. When a press and its release arrive together, the second is held back to
 * the next frame so that both can be seen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/InputState.h"

namespace engine {
namespace {

using Events = std::vector<InputEvent>;

// Id and phase alone; tests that care about positions or deltas read them from the touch list
// directly.
struct Expected {
    int fingerId;
    TouchPhase phase;
};

// Compares the list in order, since a touch's index is part of what is promised. The size is
// asserted first so that the loop cannot read past the end; a failed ASSERT leaves just this
// helper, and the calling test goes on. Failures are reported at lines in here, so the label tells
// which frame was meant.
void ExpectTouches(const InputState& state, const std::vector<Expected>& expected, const char* when) {
    const auto& touches = state.GetTouches();
    ASSERT_EQ(touches.size(), expected.size()) << when;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(touches[i].fingerId, expected[i].fingerId) << when << ", touch " << i;
        EXPECT_EQ(touches[i].phase, expected[i].phase) << when << ", touch " << i;
    }
}

TEST(InputState, FirstOfTwoFingersLiftsThenTheOtherBecomesTouchZero) {
    InputState s;
    s.BeginFrame(Events{InputEvent::FingerDown(7, {100, 100})});
    ExpectTouches(s, {{7, TouchPhase::Began}}, "frame 1");
    // The second finger has the lower id, so the expected order shows that touches are listed by
    // arrival and not by id.
    s.BeginFrame(Events{InputEvent::FingerDown(3, {900, 300})});
    ExpectTouches(s, {{7, TouchPhase::Stationary}, {3, TouchPhase::Began}}, "frame 2");
    // The lifted finger keeps its place for the frame in which it ends. Only the next frame drops
    // it and moves finger 3 up to index 0.
    s.BeginFrame(Events{InputEvent::FingerUp(7), InputEvent::FingerMove(3, {910, 300})});
    ExpectTouches(s, {{7, TouchPhase::Ended}, {3, TouchPhase::Moved}},
                  "frame 3: the lifted finger is listed once");
    s.BeginFrame({});
    ExpectTouches(s, {{3, TouchPhase::Stationary}}, "frame 4: the other finger continues as touch 0");
    s.BeginFrame(Events{InputEvent::FingerUp(3, {920, 310})});
    ExpectTouches(s, {{3, TouchPhase::Ended}}, "frame 5");
    EXPECT_EQ(s.GetTouches()[0].position, Vector2(920, 310));
    s.BeginFrame({});
    ExpectTouches(s, {}, "frame 6");
}

TEST(InputState, TwoFingersDownInOneFrameBothBeginInArrivalOrder) {
    InputState s;
    s.BeginFrame(Events{InputEvent::FingerDown(2, {10, 10}), InputEvent::FingerDown(1, {20, 20})});
    ExpectTouches(s, {{2, TouchPhase::Began}, {1, TouchPhase::Began}}, "frame 1");
}

TEST(InputState, DeltaAndPhaseFollowMovementSinceThePreviousFrame) {
    InputState s;
    s.BeginFrame(Events{InputEvent::FingerDown(0, {10, 20})});
    EXPECT_EQ(s.GetTouches()[0].deltaPosition, Vector2::Zero());
    // Several moves in one frame: the last position counts, the delta spans the whole frame.
    s.BeginFrame(Events{InputEvent::FingerMove(0, {12, 20}), InputEvent::FingerMove(0, {15, 24.5f})});
    EXPECT_EQ(s.GetTouches()[0].phase, TouchPhase::Moved);
    // Measured from the position at the end of the previous frame: (15, 24.5) minus (10, 20), with
    // the stop at (12, 20) having no effect.
    EXPECT_EQ(s.GetTouches()[0].deltaPosition, Vector2(5, 4.5f));
    s.BeginFrame({});
    EXPECT_EQ(s.GetTouches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(s.GetTouches()[0].deltaPosition, Vector2::Zero());
    s.BeginFrame(Events{InputEvent::FingerMove(0, {15, 24.5f})});
    EXPECT_EQ(s.GetTouches()[0].phase, TouchPhase::Stationary) << "a move to the same place is no movement";
}

TEST(InputState, ATapBetweenTwoFramesBeginsInOneAndEndsInTheNext) {
    InputState s;
    // The press, the move and the lift all arrive before one frame. Reporting the final state
    // would hide the tap, so this frame shows just the press, and the move and lift wait.
    s.BeginFrame(Events{InputEvent::FingerDown(0, {50, 60}), InputEvent::FingerMove(0, {55, 60}),
                        InputEvent::FingerUp(0, {58, 60})});
    ExpectTouches(s, {{0, TouchPhase::Began}}, "frame 1");
    EXPECT_EQ(s.GetTouches()[0].position, Vector2(50, 60)) << "the press point is kept";
    EXPECT_TRUE(s.GetPointerDown());
    EXPECT_FALSE(s.GetPointerUp());
    s.BeginFrame({});
    ExpectTouches(s, {{0, TouchPhase::Ended}}, "frame 2");
    EXPECT_EQ(s.GetTouches()[0].position, Vector2(58, 60));
    // The delta runs from the reported press point, 58 - 50 = 8, and not from the unreported stop
    // at 55.
    EXPECT_EQ(s.GetTouches()[0].deltaPosition, Vector2(8, 0));
    EXPECT_TRUE(s.GetPointerUp());
    s.BeginFrame({});
    ExpectTouches(s, {}, "frame 3");
}

TEST(InputState, AFingerLiftedAndPutDownAgainInOneFrameEndsBeforeItBeginsAgain) {
    InputState s;
    s.BeginFrame(Events{InputEvent::FingerDown(4, {1, 1})});
    // A finger id has one entry per frame, so the end is shown now and the new press waits a
    // frame. Merged into one, the two touches would look like a single unbroken one.
    s.BeginFrame(Events{InputEvent::FingerUp(4), InputEvent::FingerDown(4, {9, 9})});
    ExpectTouches(s, {{4, TouchPhase::Ended}}, "frame 2");
    s.BeginFrame({});
    ExpectTouches(s, {{4, TouchPhase::Began}}, "frame 3");
    EXPECT_EQ(s.GetTouches()[0].position, Vector2(9, 9));
}

TEST(InputState, CancelledFingersReportCancelledOnce) {
    InputState s;
    s.BeginFrame(Events{InputEvent::FingerDown(1, {1, 1})});
    s.BeginFrame(Events{InputEvent::FingerCancel(1)});
    ExpectTouches(s, {{1, TouchPhase::Cancelled}}, "frame 2");
    // A cancel releases the primary pointer just as a lift does, so code waiting for the release
    // is not left hanging.
    EXPECT_TRUE(s.GetPointerUp());
    s.BeginFrame({});
    ExpectTouches(s, {}, "frame 3");
}

TEST(InputState, EventsForUnknownFingersAreIgnored) {
    InputState s;
    // Neither finger was pressed before, so there is no touch to update, and none may be created
    // from a move or a lift.
    s.BeginFrame(Events{InputEvent::FingerMove(5, {1, 1}), InputEvent::FingerUp(6)});
    ExpectTouches(s, {}, "frame 1");
}

TEST(InputState, PrimaryPointerIsTheFirstFingerDownUntilItLifts) {
    InputState s;
    s.BeginFrame(Events{InputEvent::FingerDown(0, {10, 10})});
    EXPECT_TRUE(s.GetPointerDown());
    EXPECT_TRUE(s.GetPointer());
    EXPECT_EQ(s.GetPointerPosition(), Vector2(10, 10));

    s.BeginFrame(Events{InputEvent::FingerDown(1, {500, 500}), InputEvent::FingerMove(0, {12, 10})});
    EXPECT_FALSE(s.GetPointerDown()) << "a later finger does not press the pointer";
    EXPECT_EQ(s.GetPointerPosition(), Vector2(12, 10));

    s.BeginFrame(Events{InputEvent::FingerUp(0)});
    EXPECT_TRUE(s.GetPointerUp());
    EXPECT_FALSE(s.GetPointer());
    // The lift carried no position, so the pointer stays where finger 0 was last seen.
    EXPECT_EQ(s.GetPointerPosition(), Vector2(12, 10));

    s.BeginFrame(Events{InputEvent::FingerMove(1, {520, 500})});
    EXPECT_FALSE(s.GetPointerDown()) << "the finger still down does not take over";
    EXPECT_FALSE(s.GetPointerUp());
    EXPECT_FALSE(s.GetPointer());
    EXPECT_EQ(s.GetPointerPosition(), Vector2(12, 10));

    // Finger 1 is still held from before, yet the pointer goes to finger 2: it takes a new press,
    // not a finger that is already down, to become primary.
    s.BeginFrame(Events{InputEvent::FingerDown(2, {300, 200})});
    EXPECT_TRUE(s.GetPointerDown()) << "the next finger down while none is primary presses it";
    EXPECT_EQ(s.GetPointerPosition(), Vector2(300, 200));
    s.BeginFrame(Events{InputEvent::FingerUp(1)});
    EXPECT_FALSE(s.GetPointerUp()) << "a finger that is not primary does not release it";
}

TEST(InputState, TheMouseIsOneFinger) {
    InputState s;
    s.BeginFrame(Events{InputEvent::FingerDown(kMouseFingerId, {640, 360})});
    ExpectTouches(s, {{kMouseFingerId, TouchPhase::Began}}, "frame 1");
    EXPECT_TRUE(s.GetPointerDown());
    // The lift brings its own position, and the pointer must already show it in the frame of the
    // release.
    s.BeginFrame(Events{InputEvent::FingerUp(kMouseFingerId, {650, 360})});
    EXPECT_TRUE(s.GetPointerUp());
    EXPECT_EQ(s.GetPointerPosition(), Vector2(650, 360));
}

TEST(InputState, KeysGoDownOnceAndStayHeldUntilReleased) {
    InputState s;
    s.BeginFrame(Events{InputEvent::KeyDown(KeyCode::G), InputEvent::KeyDown(KeyCode::B)});
    EXPECT_TRUE(s.GetKeyDown(KeyCode::G));
    EXPECT_TRUE(s.GetKeyDown(KeyCode::B)) << "two keys in one frame both go down";
    EXPECT_TRUE(s.GetKey(KeyCode::G));
    EXPECT_FALSE(s.GetKeyDown(KeyCode::R));

    // Key repeat sends further downs for a held key. They must leave the held state alone and not
    // raise a second press.
    s.BeginFrame(Events{InputEvent::KeyDown(KeyCode::G)});
    EXPECT_FALSE(s.GetKeyDown(KeyCode::G)) << "a repeat while held is not a new press";
    EXPECT_TRUE(s.GetKey(KeyCode::G));

    // The press was reported in an earlier frame, so this release takes effect at once. B has had
    // no event since the first frame and must still count as held.
    s.BeginFrame(Events{InputEvent::KeyUp(KeyCode::G)});
    EXPECT_FALSE(s.GetKey(KeyCode::G));
    EXPECT_TRUE(s.GetKeyUp(KeyCode::G));
    EXPECT_TRUE(s.GetKey(KeyCode::B));
}

TEST(InputState, AKeyPressedAndReleasedBetweenTwoFramesIsSeen) {
    InputState s;
    // The release is held back, as with a quick tap, so the key reads as held for this one frame.
    // The empty frame below then delivers the release and ends the press signal.
    s.BeginFrame(Events{InputEvent::KeyDown(KeyCode::R), InputEvent::KeyUp(KeyCode::R)});
    EXPECT_TRUE(s.GetKeyDown(KeyCode::R));
    EXPECT_TRUE(s.GetKey(KeyCode::R));
    s.BeginFrame({});
    EXPECT_FALSE(s.GetKeyDown(KeyCode::R));
    EXPECT_TRUE(s.GetKeyUp(KeyCode::R));
    EXPECT_FALSE(s.GetKey(KeyCode::R));
}

} // namespace
} // namespace engine
