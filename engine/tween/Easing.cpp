/*
 * Turns a progress from 0 to 1 into an eased one using tweeny's curves, and looks up an easing by
 * its name. A new easing needs both a case in the switch and an entry in the name table.
 */
#include "engine/tween/Easing.h"

#include <algorithm>
#include <cmath>
#include <utility>

// tweeny's headers use the fixed-width and size types without including them.
#include <cstddef>
#include <cstdint>
#include <tweeny/tweeny.h>

namespace engine {

namespace {

// Running the curve from 0 to 1 gives the eased fraction itself: InQuad at 0.5 gives 0.25.
template <class Curve> float Run(const Curve& curve, float t) {
    return curve.run(t, 0.0f, 1.0f);
}

constexpr std::pair<std::string_view, Ease> kNames[] = {
    {"Linear", Ease::Linear},         {"InQuad", Ease::InQuad},   {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic}, {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InSine", Ease::InSine},   {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},
};

} // namespace

float Easing::Evaluate(Ease ease, float t) {
    // Progress outside the range counts as the nearer end, so 1.3 gives 1.
    t = std::clamp(t, 0.0f, 1.0f);
    // The ends are exact whatever the curve's rounding, so a finished change lands on its end value.
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    using E = tweeny::easing;
    switch (ease) {
    case Ease::Linear:
        return Run(E::linear, t);
    case Ease::InQuad:
        return Run(E::quadraticIn, t);
    case Ease::OutQuad:
        return Run(E::quadraticOut, t);
    case Ease::InOutQuad:
        return Run(E::quadraticInOut, t);
    case Ease::InCubic:
        return Run(E::cubicIn, t);
    case Ease::OutCubic:
        return Run(E::cubicOut, t);
    case Ease::InOutCubic:
        return Run(E::cubicInOut, t);
    case Ease::InSine:
        return Run(E::sinusoidalIn, t);
    case Ease::OutSine:
        return Run(E::sinusoidalOut, t);
    case Ease::InOutSine:
        return Run(E::sinusoidalInOut, t);
    }
    // Reached only by a value without a case, which then acts as linear.
    return t;
}

// The match is exact, including case: "InQuad" is found, "inquad" gives nullopt.
std::optional<Ease> Easing::FromName(std::string_view name) {
    for (const auto& [n, e] : kNames) {
        if (n == name) {
            return e;
        }
    }
    return std::nullopt;
}

} // namespace engine
