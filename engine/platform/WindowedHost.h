#pragma once

#include "engine/input/KeyCode.h"
#include "engine/io/LaunchOptions.h"

namespace engine {

/// Plays the game in a window: SDL2 with an OpenGL 3.3 core context, the mouse as one finger and
/// touch screens as touches, sound through the SDL device, frames timed by the clock (clamped to
/// at most 0.1 s) and held to the display's refresh (or to 60 a second without one). Runs until the window
/// closes, or for `frames` frames when given; --screenshot writes the last frame drawn. Returns the program's
/// exit status: 0, or 1 after one message naming what is wrong.
class WindowedHost {
public:
    static constexpr float kMaxFrameSeconds = 0.1f;
    /// Frames are held to at least this long when the display cannot hold them (no vsync).
    static constexpr float kMinFrameSeconds = 1.0f / 60.0f;
    /// Shows and hides the navigation mesh over the world (a developer's view).
    static constexpr KeyCode kNavigationKey = KeyCode::F3;

    static int Run(const LaunchOptions& options);
};

} // namespace engine
