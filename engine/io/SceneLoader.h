#pragma once

#include <string>

namespace engine {

class Scene;

/// Builds scenes from assets/scenes/<name>.json. It is the SceneManager's builder in every program
/// linked with io (Install() puts it back after a test replaced it).
/// The file format is described in assets/README.md. In short:
///
///   {
///     "name": "Kitchen",
///     "objects": [
///       { "name": "House", "tag": "Untagged", "layer": "Default", "active": true,
///         "transform": { "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1] },
///         "components": [ { "type": "AudioSource", "volume": 0.5, "clip": "sounds/boxIn" } ],
///         "children": [ ... ] },
///       { "prefab": "PlayerCat", "name": "Player", "transform": { "position": [1, 0, 2] },
///         "overrides": [ { "path": "CameraPivot", "type": "Camera", "fields": { "fieldOfView": 60 } } ] }
///     ]
///   }
///
/// References name objects by path ("House/Kitchen/Pan", or {"path": ..., "type": "AudioSource"} for
/// a component); assets by name ("sounds/boxIn"). Fields left out keep the class's defaults. The
/// first mistake ends the build with one message naming the file and line, the object path, the
/// component and the field.
class SceneLoader {
public:
    /// Makes SceneManager build scenes with Build (reading the current engine's assets folder).
    /// Done at load time already.
    static void Install();
    /// Builds <assetsDir>/scenes/<sceneName>.json into `into`. False with `error` set.
    static bool Build(const std::string& sceneName, Scene& into, std::string& error);
    /// Builds the scene file at `path` into `into`. False with `error` set.
    static bool BuildFile(const std::string& path, Scene& into, std::string& error);
};

} // namespace engine
