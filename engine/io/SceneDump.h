#pragma once

#include <string>

namespace engine {

/// The engine's inspector: every loaded scene written in the scene-file format (objects in
/// hierarchy order, their own active flags, local transforms, every registered field of every
/// registered component, references as paths), so that the text loads back as a scene and two runs
/// can be compared byte for byte. Persistent objects come first, then the active scene's.
class SceneDump {
public:
    /// The dump, named after the active scene.
    static std::string Write();
    /// Writes the dump to `path`; false with `error` naming the file when it cannot be written.
    static bool WriteFile(const std::string& path, std::string& error);
};

} // namespace engine
