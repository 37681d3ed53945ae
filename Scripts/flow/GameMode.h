#pragma once

#include <cstdint>

/// The mode the main menu starts.
enum class GameMode : std::int32_t {
    Story = 0,
    Sandbox = 1,
};
