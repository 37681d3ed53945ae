#pragma once

#include <cstdint>

/// How the grandmother feels; the rival cat and her face read it.
enum class GrannyMood : std::int32_t {
    Normal = 0,
    Angry = 1,
    Kind = 2,
};
