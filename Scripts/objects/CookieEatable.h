#pragma once

#include <memory>
#include <vector>

#include "Scripts/player/ActionObject.h"

namespace engine {
class AudioClip;
}

/// A cookie on the plate: eaten in one bite, and gone.
class CookieEatable : public ActionObject {
public:
    // Scene data.
    std::vector<std::shared_ptr<engine::AudioClip>> eat;

    void ActWithObject() override;
};
