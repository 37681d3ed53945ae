#pragma once

#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

class InputSystem;

/// This frame's input, as the game reads it (see InputState for the rules). Without an engine
/// everything reads as nothing pressed.
class Input {
public:
    static int GetTouchCount();
    /// index < GetTouchCount().
    static Touch GetTouch(int index);
    static const std::vector<Touch>& GetTouches();

    /// The primary pointer (the first finger down, or the mouse) went down / lifted this frame.
    static bool GetPointerDown();
    static bool GetPointerUp();
    static bool GetPointer();
    static Vector2 GetPointerPosition();

    /// Went down this frame.
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    /// The current engine's input system (created on first use).
    static InputSystem& GetSystem();
};

} // namespace engine
