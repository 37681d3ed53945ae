#pragma once

#include <cstdint>

/// The kinds of the grandmother's three routine stops, by their index in her walk points.
enum class CurrentAction : std::int32_t {
    SittingOnChairAtKitchen = 0,
    LookAtTheWindow = 1,
    SittingOnCouch = 2,
};
