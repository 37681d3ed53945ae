#pragma once

#include "engine/services/AdTypes.h"

namespace engine {

/// The advertising service's standard-size banner at the bottom of the screen.
class BannerView {
public:
    static void Show();
    static void Hide();
    static bool IsShown();
    /// Reports each banner ad shown: when the banner comes up, then at every refresh while it stays.
    static AdImpressionEvent& OnImpression();
};

} // namespace engine
