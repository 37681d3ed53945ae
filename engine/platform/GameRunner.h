#pragma once

#include <string>

#include "engine/io/LaunchOptions.h"

namespace engine {

struct Settings;

/// Runs the game with no window: loads the project settings, builds the first scene, steps the
/// frames (at a fixed dt, or at the frame times of a recording given with --input) and returns the
/// program's exit status: 0, or 1 after one message naming the file and place, or the option, that
/// is wrong. The windowed host starts a game through the same two steps, and both play their frames
/// in HostLoop.
class GameRunner {
public:
    static int Run(const LaunchOptions& options);

    /// Everything before the engine exists: checks the assets folder, loads project.json, creates
    /// the data folder and applies --seed and --size. `scene` is the scene to start in. False with
    /// `error` set (the message to print).
    static bool PrepareSettings(const LaunchOptions& options, Settings& settings, std::string& scene,
                                std::string& error);
    /// With the engine current: installs the scene loader, hands --input and --record to the input
    /// system and builds `scene`. False when something failed: `error` holds the message to print,
    /// or is empty when the scene could not be built (the scene manager has logged why). A --dt
    /// with a recording that kept its frame times is refused.
    static bool StartGame(const LaunchOptions& options, const std::string& scene, std::string& error);
    /// The seconds headless frame `frame` steps: the input's recorded frame time when it has one,
    /// else --dt, else LaunchOptions::kDefaultDt.
    static float GetFrameTime(const LaunchOptions& options, int frame);
};

} // namespace engine
