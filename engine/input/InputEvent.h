#pragma once

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

/// The finger a mouse (or an input script's pointer events) acts as.
inline constexpr int kMouseFingerId = -1;

/// One raw input change, as every source (SDL, an input script, a recording) delivers it.
struct InputEvent {
    enum class Type { FingerDown, FingerMove, FingerUp, FingerCancel, KeyDown, KeyUp };

    Type type = Type::FingerDown;
    int fingerId = 0;
    Vector2 position;
    /// A lift may come without a position: the finger then ends where it last was.
    bool hasPosition = true;
    KeyCode key = KeyCode::None;

    static InputEvent FingerDown(int id, Vector2 pos) {
        return {Type::FingerDown, id, pos, true, KeyCode::None};
    }
    static InputEvent FingerMove(int id, Vector2 pos) {
        return {Type::FingerMove, id, pos, true, KeyCode::None};
    }
    static InputEvent FingerUp(int id, Vector2 pos) { return {Type::FingerUp, id, pos, true, KeyCode::None}; }
    static InputEvent FingerUp(int id) { return {Type::FingerUp, id, {}, false, KeyCode::None}; }
    static InputEvent FingerCancel(int id) { return {Type::FingerCancel, id, {}, false, KeyCode::None}; }
    static InputEvent KeyDown(KeyCode k) { return {Type::KeyDown, 0, {}, false, k}; }
    static InputEvent KeyUp(KeyCode k) { return {Type::KeyUp, 0, {}, false, k}; }

    bool IsFinger() const { return type != Type::KeyDown && type != Type::KeyUp; }
    bool operator==(const InputEvent&) const = default;
};

} // namespace engine
