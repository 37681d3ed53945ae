#pragma once

#include "engine/core/Subsystem.h"

namespace engine {

class GlRenderer;

/// Draws the windowed host's frames: in Phase::Render, at the screen's size, through the renderer
/// the host gives it (none: nothing is drawn, as in headless runs).
class FrameDrawer : public Subsystem {
public:
    void SetRenderer(GlRenderer* value) { renderer = value; }
    GlRenderer* GetRenderer() const { return renderer; }
    int GetFramesDrawn() const { return framesDrawn; }

    void OnPhase(Phase phase, float dt) override;

private:
    GlRenderer* renderer = nullptr;
    int framesDrawn = 0;
};

} // namespace engine
