#pragma once

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

/// One finger in this frame's touch list. Positions are pixels from the screen's bottom-left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    /// Movement since the previous frame; zero in the frame the finger came down.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

} // namespace engine
