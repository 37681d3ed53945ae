/*
 * Drains SDL's event queue into the engine's InputEvents, after a replay, if set, has added its
 * own for the frame. mouseHeld, `fingers` and keysHeld record what is down, and live events are
 * checked against them: a press passes once, and a move or release passes only for something
 * recorded as held. Losing focus empties all three through ReleaseEverything. Mouse positions go
 * through FromWindow and touches through FromNormalized, and both come out in drawable pixels with
 * y upward.
 */
#include "engine/platform/SdlInputSource.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/platform/Window.h"

namespace engine {

namespace {

// Letters, digits and function keys are mapped by offset, so KeyCode must keep each of these runs
// consecutive and in SDL's order: F3 becomes F1 + 2. Both Enter keys give Return and so share one
// entry in keysHeld. Keys outside the table give None, which Poll drops.
KeyCode ToKeyCode(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key) {
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    default:
        return KeyCode::None;
    }
}

} // namespace

// SDL_SetHint is a forwarder into the loaded library, so sdl::Load must have succeeded before one
// of these is built; otherwise the program aborts.
SdlInputSource::SdlInputSource(const Window* window_) : window(window_) {
    // Our own mouse finger stands for the mouse; SDL must not turn clicks into touches as well.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

SdlInputSource::~SdlInputSource() = default;

// Takes ownership and destroys the replay set before; null leaves only live input.
void SdlInputSource::SetReplay(std::unique_ptr<InputSource> newReplay) {
    replay = std::move(newReplay);
}

// SDL gives mouse positions in window units from the top-left, which differ from pixels on
// high-density displays. For an 800 x 600 window with a 1600 x 1200 drawable, (100, 50) scales by
// 2 to (200, 100) and flips to (200, 1100). Without an open window both sizes are Screen's and the
// scale is 1; a zero window size also gives 1, which avoids dividing by zero.
Vector2 SdlInputSource::FromWindow(float x, float y) const {
    int windowW = Screen::GetWidth();
    int windowH = Screen::GetHeight();
    int pixelW = windowW;
    int pixelH = windowH;
    if (window != nullptr && window->IsOpen()) {
        window->GetWindowSize(windowW, windowH);
        window->GetDrawableSize(pixelW, pixelH);
    }
    const float sx = windowW > 0 ? static_cast<float>(pixelW) / static_cast<float>(windowW) : 1.0f;
    const float sy = windowH > 0 ? static_cast<float>(pixelH) / static_cast<float>(windowH) : 1.0f;
    return {x * sx, static_cast<float>(pixelH) - y * sy};
}

// SDL gives touches as fractions of the window with y downward, so the window size is not needed:
// (0.25, 0.25) on a 1600 x 1200 drawable is (400, 900).
Vector2 SdlInputSource::FromNormalized(float x, float y) const {
    int pixelW = Screen::GetWidth();
    int pixelH = Screen::GetHeight();
    if (window != nullptr && window->IsOpen()) {
        window->GetDrawableSize(pixelW, pixelH);
    }
    return {x * static_cast<float>(pixelW), (1.0f - y) * static_cast<float>(pixelH)};
}

// A finger is identified by device and finger id together. The pointer leads into `fingers` and
// holds only until that vector next changes.
SdlInputSource::Finger* SdlInputSource::FindFinger(std::int64_t touchId, std::int64_t fingerId) {
    for (Finger& f : fingers) {
        if (f.touchId == touchId && f.fingerId == fingerId) {
            return &f;
        }
    }
    return nullptr;
}

// Gives the lowest id not in use: with 0 and 2 held, the next finger gets 1. The caller must have
// checked that this finger is not recorded yet, or it would be entered twice.
int SdlInputSource::AcquireFingerId(std::int64_t touchId, std::int64_t fingerId, Vector2 position) {
    int id = 0;
    while (std::any_of(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.id == id; })) {
        ++id;
    }
    fingers.push_back({touchId, fingerId, id, position});
    return id;
}

// Fingers are cancelled rather than lifted, so the engine can tell this from a real release. Since
// the records are emptied too, a release SDL reports later finds nothing held and is dropped, and
// a finger still on the glass stays ignored until it is put down again.
void SdlInputSource::ReleaseEverything(std::vector<InputEvent>& out) {
    if (mouseHeld) {
        out.push_back(InputEvent::FingerCancel(kMouseFingerId));
        mouseHeld = false;
    }
    for (const Finger& f : fingers) {
        out.push_back(InputEvent::FingerCancel(f.id));
    }
    fingers.clear();
    for (std::size_t k = 0; k < keysHeld.size(); ++k) {
        if (keysHeld[k]) {
            // The index is the KeyCode itself, as Poll stores it.
            out.push_back(InputEvent::KeyUp(static_cast<KeyCode>(k)));
            keysHeld[k] = false;
        }
    }
}

void SdlInputSource::Poll(int frame, std::vector<InputEvent>& out) {
    // The live queue is drained even with a replay, so closing the window still works.
    if (replay != nullptr) {
        replay->Poll(frame, out);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
        case SDL_QUIT:
            // Nothing in this class clears the flag, so a quit request outlasts the frame it came
            // in.
            quitRequested = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                quitRequested = true;
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                ReleaseEverything(out);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Touches arrive as touches; the mouse copies SDL makes of them would be a second finger.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !mouseHeld) {
                mouseHeld = true;
                out.push_back(
                    InputEvent::FingerDown(kMouseFingerId, FromWindow(static_cast<float>(e.button.x),
                                                                      static_cast<float>(e.button.y))));
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion without the button held is hovering, which a finger cannot do.
            if (e.motion.which != SDL_TOUCH_MOUSEID && mouseHeld) {
                out.push_back(
                    InputEvent::FingerMove(kMouseFingerId, FromWindow(static_cast<float>(e.motion.x),
                                                                      static_cast<float>(e.motion.y))));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouseHeld) {
                mouseHeld = false;
                out.push_back(
                    InputEvent::FingerUp(kMouseFingerId, FromWindow(static_cast<float>(e.button.x),
                                                                    static_cast<float>(e.button.y))));
            }
            break;
        case SDL_FINGERDOWN:
            // Touches SDL makes from the mouse are refused, as the mouse finger already covers
            // them.
            if (e.tfinger.touchId != SDL_MOUSE_TOUCHID &&
                FindFinger(e.tfinger.touchId, e.tfinger.fingerId) == nullptr) {
                const Vector2 at = FromNormalized(e.tfinger.x, e.tfinger.y);
                out.push_back(
                    InputEvent::FingerDown(AcquireFingerId(e.tfinger.touchId, e.tfinger.fingerId, at), at));
            }
            break;
        case SDL_FINGERMOTION:
            // Refused touches were never recorded, so this lookup drops their moves, and the one
            // below their lifts.
            if (Finger* f = FindFinger(e.tfinger.touchId, e.tfinger.fingerId)) {
                f->position = FromNormalized(e.tfinger.x, e.tfinger.y);
                out.push_back(InputEvent::FingerMove(f->id, f->position));
            }
            break;
        case SDL_FINGERUP:
            if (Finger* f = FindFinger(e.tfinger.touchId, e.tfinger.fingerId)) {
                const Vector2 at = FromNormalized(e.tfinger.x, e.tfinger.y);
                // Copied before the erase, because f points into the vector whose elements are
                // about to shift.
                const int id = f->id;
                std::erase_if(fingers, [&](const Finger& g) { return g.id == id; });
                out.push_back(InputEvent::FingerUp(id, at));
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode key = ToKeyCode(e.key.keysym.sym);
            // Held keys make SDL repeat the key-down; only the first one is a press.
            if (key == KeyCode::None || e.key.repeat != 0) {
                break;
            }
            const bool down = e.type == SDL_KEYDOWN;
            bool& held = keysHeld[static_cast<std::size_t>(key)];
            // Sends changes only. A key released after focus was lost is already marked up, so its
            // key-up is not sent twice.
            if (held != down) {
                held = down;
                out.push_back(down ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
            }
            break;
        }
        default:
            break;
        }
    }
}

} // namespace engine
