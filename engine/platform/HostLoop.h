#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/io/LaunchOptions.h"

namespace engine {

class Engine;

/// The frames of a run, one loop for the headless and the windowed host so that the two cannot
/// drift apart: each frame steps the engine, a scene the game asks for that cannot be built ends
/// the run, and after the last frame the recording (--record) and the dump (--dump) are written.
class HostLoop {
public:
    enum class After { Continue, Quit, Fail };
    /// What a host adds around the shared steps.
    struct Steps {
        /// Seconds frame `frame` steps.
        std::function<float(int frame)> frameTime;
        /// Before each step (the window follows its size).
        std::function<void()> beforeFrame;
        /// After each step; `last` on the last frame asked for. Quit ends the run well (the player
        /// closed the window), Fail with status 1 (the host has said why).
        std::function<After(int frame, bool last)> afterFrame;
        /// After the loop, with the number of frames played; false fails the run.
        std::function<bool(int frames)> finish;
    };

    /// Plays `frames` frames (nothing: until a step says Quit) and returns the program's exit
    /// status. `how` ends the closing log line: "headless", "in a window".
    static int Play(Engine& engine, const LaunchOptions& options, std::optional<int> frames,
                    const Steps& steps, const std::string& how);
    /// Prints "catgame: <message>" on the error stream; returns 1, the exit status of a failed run.
    static int Stop(const std::string& message);
};

} // namespace engine
