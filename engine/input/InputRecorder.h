#pragma once

#include <chrono>
#include <span>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"

namespace engine {

/// Keeps every raw input event with its frame, and the seconds each frame stepped, and writes them
/// as an input file that replays the same frames at the same clock (see InputScript).
class InputRecorder {
public:
    /// Checks that `path` can be written (a regular file or a new one); false with `error` set when
    /// it cannot.
    bool Start(std::string path, std::string& error);
    bool IsRecording() const { return !path.empty(); }
    const std::string& GetPath() const { return path; }
    /// One frame: the seconds it stepped and its events (frames rising).
    void Record(int frame, float seconds, std::span<const InputEvent> events);
    const std::vector<InputScript::Entry>& GetEntries() const { return entries; }
    /// The frames where the step changed, from the first recorded frame.
    const std::vector<InputScript::FrameTime>& GetFrameTimes() const { return frameTimes; }
    /// Writes the file (through a temporary file, then renamed); false with `error` set on failure.
    /// Recording also writes it by itself at least every second of play.
    bool Save(std::string& error);

private:
    static constexpr std::chrono::milliseconds kWriteEvery{500};
    std::string path;
    std::vector<InputScript::Entry> entries;
    std::vector<InputScript::FrameTime> frameTimes;
    std::chrono::steady_clock::time_point lastWrite;
    bool writeFailed = false; // reported once
};

} // namespace engine
