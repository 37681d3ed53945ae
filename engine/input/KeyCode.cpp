/*
 * Maps keys to their script names and back through one table indexed by the enum value, so the
 * names must stay in the order of KeyCode.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

// clang-format off
constexpr std::array<std::string_view, static_cast<std::size_t>(KeyCode::Count)> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Space", "Return", "Escape", "Tab", "Backspace",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "Up", "Down", "Left", "Right",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
// clang-format on

} // namespace

std::string_view KeyCodeName(KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    return index < kNames.size() ? kNames[index] : std::string_view("None");
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    // Letters are computed from their offset, which accepts either case: "r" gives 17, and A + 17
    // is R. The unsigned char casts matter because isalpha and toupper are undefined for negative
    // values.
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])) != 0) {
        const int offset = std::toupper(static_cast<unsigned char>(name[0])) - 'A';
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + offset);
    }
    // Starts at 1 so that "None" is not found. Names here must match exactly: "Space" is found,
    // "space" is not.
    for (std::size_t i = 1; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<KeyCode>(i);
        }
    }
    return std::nullopt;
}

} // namespace engine
