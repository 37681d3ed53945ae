/*
 * Runs the frame loop and then the work that follows a good run: the host's finish step,
 * preferences, recording, dump and closing log line, in that order. A failed frame, finish,
 * recording or dump returns 1 at once and skips what would follow.
 */
#include "engine/platform/HostLoop.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/io/SceneDump.h"

namespace engine {

int HostLoop::Stop(const std::string& message) {
    std::fprintf(stderr, "catgame: %s\n", message.c_str());
    return 1;
}

int HostLoop::Play(Engine& engine, const LaunchOptions& options, std::optional<int> frames,
                   const Steps& steps, const std::string& how) {
    int frame = 0;
    for (; !frames.has_value() || frame < *frames; ++frame) {
        if (steps.beforeFrame)
            steps.beforeFrame();
        // Read before the step, which may carry out the load; the error is then looked at only if
        // a load was waiting.
        const bool loading = SceneManager::HasPendingLoad();
        engine.Step(steps.frameTime(frame));
        // A scene the game asks for that cannot be built is as fatal as the first one.
        if (loading && !SceneManager::GetLastLoadError().empty())
            return 1;
        const bool last = frames.has_value() && frame + 1 == *frames;
        const After after = steps.afterFrame ? steps.afterFrame(frame, last) : After::Continue;
        if (after == After::Fail)
            return 1;
        if (after == After::Quit) {
            // The break skips the loop's own increment, so the frame just played is counted here:
            // quitting in frame 4 reports 5 frames.
            ++frame;
            break;
        }
    }
    if (steps.finish && !steps.finish(frame))
        return 1;
    // A clean exit keeps what was set during play (Save reports its own failure).
    Prefs::Save();
    std::string error;
    if (!Input::GetSystem().SaveRecording(error))
        return Stop(error);
    if (!options.dumpFile.empty() && !SceneDump::WriteFile(options.dumpFile, error))
        return Stop(error);
    Log::Info("catgame: " + std::to_string(frame) + " frames of \"" +
              SceneManager::GetActiveScene().GetName() + "\" played " + how);
    return 0;
}

} // namespace engine
