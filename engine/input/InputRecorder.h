#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"

namespace engine {

/// Keeps every raw input event with its frame and writes them as an input file that replays the
/// same frames (see InputScript).
class InputRecorder {
public:
    /// Checks that `path` can be written; false with `error` set when it cannot.
    bool Start(std::string path, std::string& error);
    bool IsRecording() const { return !path.empty(); }
    const std::string& GetPath() const { return path; }
    void Record(int frame, std::span<const InputEvent> events);
    const std::vector<InputScript::Entry>& GetEntries() const { return entries; }
    /// Writes the file (through a temporary file, then renamed); false with `error` set on failure.
    bool Save(std::string& error) const;

private:
    std::string path;
    std::vector<InputScript::Entry> entries;
};

} // namespace engine
