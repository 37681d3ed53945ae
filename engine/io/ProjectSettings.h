#pragma once

#include <string>
#include <string_view>

#include "engine/core/Settings.h"

namespace engine {

/// Reads the project settings file (assets/project.json) into core's Settings:
///
///   {
///     "buildScenes": ["MainMenu", "SandboxScene"],     // required; index 0 is loaded at start
///     "tags": ["Untagged", "MainCamera", "Player"],    // "Untagged" is always there
///     "layers": ["Default", "Ignore Raycast", "UI", "Player", "Ground"],  // index = layer
///     "fixedDeltaTime": 0.02,                          // seconds per physics step
///     "gravity": [0, -9.81, 0],
///     "ignoredLayerCollisions": [["Ground", "UI"]],     // pairs of layers that never collide
///     "queriesHitTriggers": false,                     // do ray casts hit trigger colliders
///     "headlessScreen": {"width": 1280, "height": 720},
///     "navigation": {"agentRadius": 0.3, "agentHeight": 1.8, "agentClimb": 0.4, "agentSlope": 45}
///   }
///
/// Keys left out keep the Settings defaults; anything else is an error naming the file and line.
class ProjectSettings {
public:
    /// Reads <assetsDir>/project.json; sets settings.assetsDir. False with `error` set.
    static bool Load(const std::string& assetsDir, Settings& settings, std::string& error);
    /// The same from text; `fileName` names it in errors.
    static bool Parse(std::string_view text, const std::string& fileName, Settings& settings,
                      std::string& error);
};

} // namespace engine
