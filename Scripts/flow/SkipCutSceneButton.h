#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

class SceneLoader;

/// The cut scene's skip button; its arrows show 0.1 s after the scene starts.
class SkipCutSceneButton : public engine::Behaviour {
public:
    static constexpr float kArrowsDelay = 0.1f;

    // Scene data.
    std::vector<engine::Ref<engine::Image>> rightArrows;
    engine::Ref<SceneLoader> sceneLoader;

    void Start() override;

    /// Bound to the button.
    void SkipCutScene();
    /// Run by the delayed call scheduled at the start.
    void ShowArrows();

private:
    void SetArrows(bool shown);
};
