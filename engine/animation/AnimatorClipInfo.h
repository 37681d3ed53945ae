#pragma once

#include <string>

namespace engine {

/// A clip playing on a layer and its share of the layer's pose (1 outside transitions).
struct AnimatorClipInfo {
    std::string clipName;
    float weight = 1.0f;
};

} // namespace engine
