/*
 * Draws one frame at the current screen size in each Render phase while a renderer is set,
 * counting them.
 */
#include "engine/platform/internal/FrameDrawer.h"

#include "engine/core/Screen.h"
#include "engine/platform/internal/GlRenderer.h"

namespace engine {

void FrameDrawer::OnPhase(Phase phase, float /*dt*/) {
    if (phase != Phase::Render || renderer == nullptr) {
        return;
    }
    renderer->Draw(Screen::GetWidth(), Screen::GetHeight());
    ++framesDrawn;
}

} // namespace engine
