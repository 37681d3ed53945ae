#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputSource.h"
#include "engine/input/InputState.h"

namespace engine {

/// The engine's input: once a frame (Phase::Input, after the clock advances) it takes the events of
/// its source and of Push, records them when asked, and builds the frame's InputState.
class InputSystem : public Subsystem {
public:
    ~InputSystem() override;

    void OnPhase(Phase phase, float dt) override;

    /// Where events come from (an input script, a recording, the SDL host); nullptr for none.
    void SetSource(std::unique_ptr<InputSource> newSource);
    InputSource* GetSource() const { return source.get(); }
    /// Delivered at the next poll, after the source's events of that frame (tests, hosts).
    void Push(const InputEvent& event);

    /// Writes every event of every later frame, and the seconds each frame stepped, to `path` (also
    /// when the engine ends). False with `error` set when the file cannot be written.
    bool StartRecording(const std::string& path, std::string& error);
    bool SaveRecording(std::string& error);
    const InputRecorder& GetRecorder() const { return recorder; }

    /// The program's options: replay `inputFile` (a script or a recording) and record to
    /// `recordFile`; either may be empty. False with `error` naming the file and the place.
    bool Configure(const std::string& inputFile, const std::string& recordFile, std::string& error);

    const InputState& GetState() const { return state; }
    /// The frame the state belongs to (0 is the engine's first frame), -1 before the first poll.
    int GetFrame() const { return frame; }

private:
    InputState state;
    std::unique_ptr<InputSource> source;
    std::vector<InputEvent> queued;
    InputRecorder recorder;
    int frame = -1;
};

} // namespace engine
