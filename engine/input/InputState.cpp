/*
 * Turns raw events into one frame's touches, key states and primary pointer. BeginFrame retires
 * what ended last frame and clears the one-frame flags, feeds the events through ApplyFinger and
 * ApplyKey, then rebuilds the touch list from the fingers. An event that would hide a press or
 * lift already shown in this frame moves to the deferred list, which leads the next frame's
 * events.
 */
#include "engine/input/InputState.h"

#include <algorithm>

namespace engine {

// Keeps pointerPosition, so the last pointer place can still be read afterwards.
void InputState::Clear() {
    fingers.clear();
    touches.clear();
    deferred.clear();
    keys = {};
    primaryFinger.reset();
    pointerDown = false;
    pointerUp = false;
}

InputState::Finger* InputState::FindFinger(int id) {
    for (Finger& f : fingers) {
        if (f.id == id) {
            return &f;
        }
    }
    return nullptr;
}

bool InputState::ApplyFinger(const InputEvent& e) {
    Finger* finger = FindFinger(e.fingerId);
    // A finger that began or ended in this frame takes no further event until the next one. A down
    // at (900, 300) and a move to (950, 310) in one frame give Began at the first point, then
    // Moved by (50, 10) a frame later.
    const bool touched = finger != nullptr && (finger->began || finger->ended || finger->cancelled);
    switch (e.type) {
    case InputEvent::Type::FingerDown:
        if (finger == nullptr) {
            fingers.push_back({e.fingerId, e.position, e.position, true, false, false});
            return true;
        }
        if (touched) {
            return false; // down again after a lift in the same frame, or a second down
        }
        finger->position = e.position; // a repeated down of a finger that is down moves it
        return true;
    case InputEvent::Type::FingerMove:
        // True means consumed, not changed: a move or lift of an unknown finger is dropped here,
        // since false would queue it again for the next frame.
        if (finger == nullptr) {
            return true;
        }
        if (touched) {
            return false;
        }
        finger->position = e.position;
        return true;
    case InputEvent::Type::FingerUp:
    case InputEvent::Type::FingerCancel:
        if (finger == nullptr) {
            return true;
        }
        if (touched) {
            return false;
        }
        if (e.hasPosition) {
            finger->position = e.position;
        }
        (e.type == InputEvent::Type::FingerUp ? finger->ended : finger->cancelled) = true;
        return true;
    default:
        return true;
    }
}

bool InputState::ApplyKey(const InputEvent& e) {
    const auto index = static_cast<std::size_t>(e.key);
    if (e.key == KeyCode::None || index >= keys.size()) {
        return true;
    }
    KeyState& k = keys[index];
    if (e.type == InputEvent::Type::KeyDown) {
        if (k.up) {
            return false; // released earlier in this frame: pressed again in the next
        }
        // A repeated KeyDown of a held key sets no second down flag.
        if (!k.held) {
            k.held = true;
            k.down = true;
        }
        return true;
    }
    if (k.down) {
        return false; // pressed in this frame: held for it, released in the next
    }
    if (k.held) {
        k.held = false;
        k.up = true;
    }
    return true;
}

void InputState::BeginFrame(std::span<const InputEvent> events) {
    // Fingers that reported their end last frame leave the list now.
    std::erase_if(fingers, [](const Finger& f) { return f.ended || f.cancelled; });
    if (primaryFinger && FindFinger(*primaryFinger) == nullptr) {
        primaryFinger.reset();
    }
    // Runs before any event is applied, so the delta of a surviving finger covers all its moves of
    // this frame.
    for (Finger& f : fingers) {
        f.previous = f.position;
        f.began = false;
    }
    for (KeyState& k : keys) {
        k.down = false;
        k.up = false;
    }

    std::vector<InputEvent> pending;
    // The swap puts older waiting events ahead of the new ones and leaves deferred empty, so the
    // check below sees only events held back in this pass. Down, up, down of one finger in a
    // single frame plays as Began, then Ended, then Began over three frames.
    pending.swap(deferred);
    pending.insert(pending.end(), events.begin(), events.end());
    for (const InputEvent& e : pending) {
        // Once one event of a finger or key waits, its later ones wait too, keeping their order.
        const bool blocked = std::any_of(deferred.begin(), deferred.end(), [&](const InputEvent& d) {
            return d.IsFinger() == e.IsFinger() && (e.IsFinger() ? d.fingerId == e.fingerId : d.key == e.key);
        });
        const bool applied = !blocked && (e.IsFinger() ? ApplyFinger(e) : ApplyKey(e));
        if (!applied) {
            deferred.push_back(e);
        }
    }

    pointerDown = false;
    pointerUp = false;
    touches.clear();
    touches.reserve(fingers.size());
    for (const Finger& f : fingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        t.deltaPosition = f.began ? Vector2::Zero() : f.position - f.previous;
        if (f.began) {
            t.phase = TouchPhase::Began;
        } else if (f.ended) {
            t.phase = TouchPhase::Ended;
        } else if (f.cancelled) {
            t.phase = TouchPhase::Cancelled;
        } else {
            t.phase = f.position == f.previous ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        touches.push_back(t);

        // Only a finger that begins now can become primary. One already down when the primary
        // lifts is never promoted, and one that begins in the lifting frame is not either, because
        // primaryFinger is reset only at the next BeginFrame.
        if (f.began && !primaryFinger) {
            primaryFinger = f.id;
            pointerDown = true;
        }
        if (primaryFinger == f.id) {
            pointerPosition = f.position;
            pointerUp = f.ended || f.cancelled;
        }
    }
}

} // namespace engine
