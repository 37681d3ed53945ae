/*
 * Pushes hand-made SDL events into SDL's queue, steps the engine by one frame and checks what
 * Input then reports, which covers the path from SdlInputSource through the input system. Events
 * pushed between two steps are seen together in the next frame, so the grouping of pushes and
 * steps decides which touch phases appear. The fixture gives the source to the input system and
 * keeps a plain pointer to it for calls that Input does not offer, such as the quit request and
 * the replay. The last two tests replace or supplement live events with an InputScript.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/SdlInputSource.h"
#include "tests/fixtures/ScratchPath.h"

namespace engine {
namespace {

// Width and height differ so that swapped axes show. Mouse positions become (x, 100 - y); finger
// positions, which SDL gives as fractions from 0 to 1, are first scaled by these sizes.
constexpr int kWidth = 200;
constexpr int kHeight = 100;

/// SDL's event queue with no window: positions are the screen's pixels, y measured from the top as
/// SDL gives them and from the bottom as the game reads them.
class SdlInputTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // The queue belongs to the whole process, so events left by an earlier test would
        // otherwise turn up in the first step of this one.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Screen::SetSize(kWidth, kHeight);
        auto owned = std::make_unique<SdlInputSource>();
        // Taken before the move, since `owned` is null afterwards. The pointer is good only as
        // long as the input system keeps this source.
        source = owned.get();
        Input::GetSystem().SetSource(std::move(owned));
    }
    // Balances the SDL_InitSubSystem call in SetUp, which SDL counts. The engine and its source
    // are destroyed after this, along with the fixture.
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    static void Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union and the type tells the reader which member is valid, so motion and
        // button events must be filled in through different members.
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
            // The mask claims a held left button even when no press was sent. The first test
            // relies on this being ignored: a touch starts with the button event, not with a
            // motion.
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.which = which;
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    static void Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    }
    static void WindowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        SDL_PushEvent(&e);
    }
    void Step() { engine.Step(1.0f / 60.0f); }

    Engine engine;
    SdlInputSource* source = nullptr;
};

TEST_F(SdlInputTest, TheLeftMouseButtonIsOneFingerAndThePrimaryPointer) {
    Mouse(SDL_MOUSEMOTION, 5, 5); // no button held: nothing
    Step();
    EXPECT_EQ(Input::GetTouchCount(), 0);

    Mouse(SDL_MOUSEBUTTONDOWN, 50, 20);
    Step();
    ASSERT_EQ(Input::GetTouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, kMouseFingerId);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(50, 80)) << "from the bottom-left";
    EXPECT_TRUE(Input::GetPointerDown());

    Mouse(SDL_MOUSEMOTION, 60, 30);
    Step();
    ASSERT_EQ(Input::GetTouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // From (50, 80) to (60, 70): moving down the window raises SDL's y but lowers the game's,
    // hence the -10.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, -10));
    EXPECT_EQ(Input::GetPointerPosition(), Vector2(60, 70));

    Mouse(SDL_MOUSEBUTTONDOWN, 60, 30, 0, SDL_BUTTON_RIGHT); // other buttons are not fingers
    Mouse(SDL_MOUSEBUTTONUP, 61, 31);
    // The lifted finger is still listed for this one frame with phase Ended, and is gone after the
    // next step.
    Step();
    ASSERT_EQ(Input::GetTouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetPointerUp());
    Step();
    EXPECT_EQ(Input::GetTouchCount(), 0);
}

TEST_F(SdlInputTest, TouchScreenFingersAreRealTouchesWithSmallIdsReusedOnceLifted) {
    Finger(SDL_FINGERDOWN, 1001, 0.25f, 0.5f);
    Finger(SDL_FINGERDOWN, 2002, 0.75f, 0.1f);
    Step();
    ASSERT_EQ(Input::GetTouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // 0.25 of 200 is 50, and 0.5 of 100 is 50 from either edge. The second finger is at 0.75 of
    // 200 = 150 and 10 from the top, which is 90 from the bottom.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(50, 50));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(150, 90));

    Finger(SDL_FINGERMOTION, 2002, 0.8f, 0.1f);
    Finger(SDL_FINGERUP, 1001, 0.25f, 0.5f);
    Step();
    ASSERT_EQ(Input::GetTouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(160, 90));

    // SDL's own finger ids are large and arbitrary, so the source maps them to the lowest free
    // number. Here 2002 still holds 1, and 3003 gets the 0 that 1001 gave up.
    Finger(SDL_FINGERDOWN, 3003, 0.5f, 0.5f);
    Step();
    ASSERT_EQ(Input::GetTouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1) << "touches stay in the order their fingers came down";
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0) << "the lifted finger's id is free again";
}

TEST_F(SdlInputTest, CopiesSdlMakesBetweenMouseAndTouchAreNotSecondFingers) {
    // SDL tags a mouse event it made from a touch with SDL_TOUCH_MOUSEID, and a touch it made from
    // the mouse with SDL_MOUSE_TOUCHID. If these were accepted, one press would count as two
    // fingers.
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    Step();
    EXPECT_EQ(Input::GetTouchCount(), 0);
}

TEST_F(SdlInputTest, KeysGoDownOnceAndUpAgainRepeatsAreIgnored) {
    Key(SDL_KEYDOWN, SDLK_r);
    Key(SDL_KEYDOWN, SDLK_F13); // not a key the game knows
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::R));
    EXPECT_TRUE(Input::GetKey(KeyCode::R));
    Key(SDL_KEYDOWN, SDLK_r, 1);
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::R));
    EXPECT_TRUE(Input::GetKey(KeyCode::R));
    // A release and two presses in the same frame: all three have to show up, none replacing
    // another.
    Key(SDL_KEYUP, SDLK_r);
    Key(SDL_KEYDOWN, SDLK_g);
    Key(SDL_KEYDOWN, SDLK_UP);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::R));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::G));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::UpArrow));
}

TEST_F(SdlInputTest, LosingFocusLiftsWhatWasHeldAndClosingAsksToQuit) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f);
    Key(SDL_KEYDOWN, SDLK_b);
    Step();
    ASSERT_EQ(Input::GetTouchCount(), 2);
    // The releases may go to another window once focus is lost, so without this everything held
    // would stay down. Fingers end as Cancelled rather than Ended, which lets the game tell an
    // interruption from a real lift.
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Step();
    ASSERT_EQ(Input::GetTouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Cancelled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Cancelled);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::B));
    Mouse(SDL_MOUSEBUTTONUP, 10, 10); // the lift after the focus came back changes nothing
    Step();
    EXPECT_EQ(Input::GetTouchCount(), 0);

    EXPECT_FALSE(source->IsQuitRequested());
    WindowEvent(SDL_WINDOWEVENT_CLOSE);
    Step();
    EXPECT_TRUE(source->IsQuitRequested());
}

TEST_F(SdlInputTest, WhatIsPlayedInAWindowIsRecordedAndReplaysHeadlessToTheSameTouches) {
    const std::string path = ScratchPath("catgame-window-recording-", ".json").string();
    std::string error;
    ASSERT_TRUE(Input::GetSystem().StartRecording(path, error)) << error;
    // A copy of the touches for each frame, because GetTouches returns the current list, which
    // changes with the next step.
    std::vector<std::vector<Touch>> played;
    Mouse(SDL_MOUSEBUTTONDOWN, 20, 30);
    Key(SDL_KEYDOWN, SDLK_n);
    for (int frame = 0; frame < 6; ++frame) {
        // Frame 0 begins the touch, frame 2 moves it, frame 4 ends it and frame 5 has none, so the
        // replay is compared over a whole touch and the empty frame after it.
        if (frame == 2) {
            Mouse(SDL_MOUSEMOTION, 40, 30);
        }
        if (frame == 4) {
            Mouse(SDL_MOUSEBUTTONUP, 40, 35);
        }
        Step();
        played.push_back(Input::GetTouches());
    }
    ASSERT_TRUE(Input::GetSystem().SaveRecording(error)) << error;

    std::unique_ptr<InputScript> script = InputScript::Load(path, error);
    ASSERT_NE(script, nullptr) << error;
    // The replay runs on its own engine with the script as its source, stepped by the same 1/60 s,
    // so its frame n lines up with frame n of the recording.
    Engine headless;
    Input::GetSystem().SetSource(std::move(script));
    for (int frame = 0; frame < 6; ++frame) {
        headless.Step(1.0f / 60.0f);
        const std::vector<Touch>& touches = Input::GetTouches();
        // Must stop the test on a mismatch, since the loop below indexes both lists by the same i.
        ASSERT_EQ(touches.size(), played[static_cast<std::size_t>(frame)].size()) << "frame " << frame;
        for (std::size_t i = 0; i < touches.size(); ++i) {
            EXPECT_EQ(touches[i].fingerId, played[static_cast<std::size_t>(frame)][i].fingerId);
            EXPECT_EQ(touches[i].position, played[static_cast<std::size_t>(frame)][i].position)
                << "frame " << frame;
            EXPECT_EQ(touches[i].phase, played[static_cast<std::size_t>(frame)][i].phase)
                << "frame " << frame;
        }
        if (frame == 0) {
            EXPECT_TRUE(Input::GetKeyDown(KeyCode::N));
        }
    }
    std::remove(path.c_str());
}

TEST_F(SdlInputTest, AReplayGivenInAWindowComesFirstAndLiveInputStillArrives) {
    source->SetReplay(std::make_unique<InputScript>(std::vector<InputScript::Entry>{
        {0, InputEvent::FingerDown(3, {100, 50})}, {1, InputEvent::FingerUp(3)}}));
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    // A single step delivers the script's frame 0, so finger 3 is down and its release in frame 1
    // has not been reached.
    Step();
    ASSERT_EQ(Input::GetTouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(1).fingerId, kMouseFingerId);
}

} // namespace
} // namespace engine
