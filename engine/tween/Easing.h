#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// Easing curves of timed value changes. OutQuad is the default.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
};

class Easing {
public:
    static constexpr Ease kDefault = Ease::OutQuad;

    /// The eased fraction for a time fraction `t` (clamped to [0, 1]); 0 at 0 and 1 at 1.
    static float Evaluate(Ease ease, float t);
    /// "Linear", "InQuad", "OutQuad", ... (the enumeration's names); nullopt for any other text.
    static std::optional<Ease> FromName(std::string_view name);
};

} // namespace engine
