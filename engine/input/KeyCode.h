#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// Keyboard keys the game and its developer tools read.
// clang-format off
enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Tab, Backspace,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

/// The name used in input scripts and recordings: "A".."Z", "0".."9", "Space", "Return", "Escape",
/// "Tab", "Backspace", "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt",
/// "RightAlt", "Up", "Down", "Left", "Right", "F1".."F12".
std::string_view KeyCodeName(KeyCode key);
/// The key with that name (letters in either case); nullopt for an unknown name or "None".
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

} // namespace engine
