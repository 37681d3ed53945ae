#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

/// The play button: fades into `scene`, hides the banner and reports which mode started. The
/// sandbox is entered through an interstitial.
class SceneTransition : public engine::Behaviour {
public:
    static constexpr const char* kSandboxScene = "SandboxScene";

    // Scene data; the menu sets `scene`.
    std::string scene = "<Insert scene name>";
    /// Seconds of the whole fade.
    float duration = 1.0f;
    engine::Color color = engine::Color(0, 0, 0, 1);

    /// Bound to the play button.
    void PerformTransition();
};
