#pragma once

#include <memory>
#include <vector>

#include "Scripts/player/ActionObject.h"

namespace engine {
class AudioClip;
}

/// One sausage of a string: eaten once its string has been pulled down.
class Sausage : public ActionObject {
public:
    // Scene data.
    std::vector<std::shared_ptr<engine::AudioClip>> eat;

    void ActWithObject() override;
};
