#pragma once

#include <functional>

#include "engine/services/AdTypes.h"

namespace engine {

class GameObject;
class Text;

/// What the stand-in advertising service puts on screen in the window: the full-screen ad card
/// (a plain card saying it is an advertisement, a countdown, then a close button) and the banner
/// strip along the bottom edge. Each is a persistent overlay of its own, above the game's
/// interface; the card takes every touch while it is up.
class AdCard {
public:
    static constexpr float kCountdownSeconds = 5.0f;

    struct Parts {
        GameObject* root = nullptr;
        Text* countdown = nullptr;
        GameObject* closeButton = nullptr; ///< inactive until the countdown ends
    };
    /// `onClose` runs when the close button is pressed.
    static Parts Show(AdKind kind, std::function<void()> onClose);
    /// Shows the countdown's seconds left, or the close button once none are.
    static void SetSecondsLeft(const Parts& parts, float seconds);
    static GameObject* ShowBannerStrip();
};

} // namespace engine
