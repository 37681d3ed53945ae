#pragma once

#include <string>

#include "engine/core/Behaviour.h"

/// Loads the next scene of a cut scene, optionally after an interstitial.
class SceneLoader : public engine::Behaviour {
public:
    // Scene data.
    std::string sceneName;
    bool showads = false;

    /// Bound to the skip button and to the end of the cut scene.
    void LoadScene();
};
