#pragma once

#include "engine/core/Subsystem.h"

namespace engine {

/// The advertising service's standard-size banner at the bottom of the screen. No advertising
/// service is wired in yet: showing and hiding only keep the state, so the game's calls are in
/// place for when one is.
class BannerView : public Subsystem {
public:
    static void Show();
    static void Hide();
    static bool IsShown();

private:
    static BannerView& Get();
    bool shown = false;
};

} // namespace engine
