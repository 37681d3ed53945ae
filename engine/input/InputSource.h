#pragma once

#include <optional>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

/// Where input comes from: the SDL host, an input script, a recording. Polled once per frame, before
/// the frame's input state is built.
class InputSource {
public:
    virtual ~InputSource() = default;
    /// Appends the raw events of `frame` (0 is the first frame the engine steps), in arrival order.
    virtual void Poll(int frame, std::vector<InputEvent>& out) = 0;
    /// The seconds `frame` stepped when this input was recorded, for a recording that kept its frame
    /// times; none for live input and hand-written scripts (the host picks the step).
    virtual std::optional<float> GetFrameTime(int /*frame*/) const { return std::nullopt; }
    /// How many frames a recording lasts (up to its last event or step change); none for live input
    /// and hand-written scripts, which run as long as the host is told.
    virtual std::optional<int> GetReplayLength() const { return std::nullopt; }
};

} // namespace engine
