#pragma once

#include <string>
#include <string_view>

namespace engine {

/// What a layer plays: a copy, valid after the animator changes. An empty info (no state) answers
/// false to every IsName.
struct AnimatorStateInfo {
    std::string name;
    std::string layerName;
    std::string tag;
    /// State time over clip length, loops counted: 2.5 is half-way through the third loop. A state
    /// that does not loop runs on past 1.
    float normalizedTime = 0.0f;
    float length = 0.0f; ///< seconds of clip time of one loop
    float speed = 0.0f;  ///< the state's own speed
    bool loop = false;

    /// True for the state's name or "<layer name>.<state name>".
    [[nodiscard]] bool IsName(std::string_view stateName) const;
    [[nodiscard]] bool IsTag(std::string_view stateTag) const;
};

} // namespace engine
