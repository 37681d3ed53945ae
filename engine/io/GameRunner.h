#pragma once

#include "engine/io/LaunchOptions.h"

namespace engine {

/// Runs the game with no window: loads the project settings, builds the first scene, steps the
/// frames at a fixed dt and returns the program's exit status: 0, or 1 after one message naming
/// the file and place, or the option, that is wrong.
class GameRunner {
public:
    static int Run(const LaunchOptions& options);
};

} // namespace engine
