#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

/// The input of one frame, built from the raw events that arrived since the previous frame.
///
/// Touches are listed in the order their fingers came down; a finger that lifted is listed once with
/// phase Ended (or Cancelled) and is gone the frame after. A finger that comes down and lifts between
/// two frames still shows: Began in one frame, Ended in the next (a key pressed and released between
/// two frames is likewise down in one frame and up in the next). The primary pointer is the first
/// finger down while no other is; it stays primary until it lifts, and later fingers never press it.
class InputState {
public:
    /// Starts a new frame with `events` (in arrival order).
    void BeginFrame(std::span<const InputEvent> events);
    /// Forgets every finger and key (nothing reports an end).
    void Clear();

    const std::vector<Touch>& GetTouches() const { return touches; }

    /// The primary pointer went down this frame.
    bool GetPointerDown() const { return pointerDown; }
    /// The primary pointer lifted this frame.
    bool GetPointerUp() const { return pointerUp; }
    /// The primary pointer is down (including the frame it lifts in, excluded).
    bool GetPointer() const { return primaryFinger.has_value() && !pointerUp; }
    /// Where the primary pointer is, or was when it last lifted.
    Vector2 GetPointerPosition() const { return pointerPosition; }

    bool GetKeyDown(KeyCode key) const { return Keys(key).down; }
    bool GetKey(KeyCode key) const { return Keys(key).held; }
    bool GetKeyUp(KeyCode key) const { return Keys(key).up; }

private:
    struct KeyState {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct Finger {
        int id = 0;
        Vector2 position;
        Vector2 previous;
        bool began = false;
        bool ended = false;
        bool cancelled = false;
    };

    const KeyState& Keys(KeyCode key) const { return keys[static_cast<std::size_t>(key)]; }
    Finger* FindFinger(int id);
    /// False when the event has to wait for the next frame.
    bool ApplyFinger(const InputEvent& e);
    bool ApplyKey(const InputEvent& e);

    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    std::vector<InputEvent> deferred;
    std::array<KeyState, static_cast<std::size_t>(KeyCode::Count)> keys{};
    std::optional<int> primaryFinger;
    bool pointerDown = false;
    bool pointerUp = false;
    Vector2 pointerPosition;
};

} // namespace engine
