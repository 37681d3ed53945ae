/*
 * Reads and writes the screen size held in the current engine's settings. Without a current engine
 * width and height are 0, so check before dividing.
 */
#include "engine/core/Screen.h"

#include "engine/core/EngineState.h"

namespace engine {

int Screen::GetWidth() {
    EngineState* s = CurrentStateOrNull();
    return s != nullptr ? s->settings.screenWidth : 0;
}

int Screen::GetHeight() {
    EngineState* s = CurrentStateOrNull();
    return s != nullptr ? s->settings.screenHeight : 0;
}

void Screen::SetSize(int width, int height) {
    EngineState& s = CurrentState();
    s.settings.screenWidth = width;
    s.settings.screenHeight = height;
}

} // namespace engine
