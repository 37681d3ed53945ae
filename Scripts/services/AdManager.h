#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

/// The game's advertising manager: interstitial and rewarded ads with continuations that run
/// exactly once, whatever the ad does.
class AdManager : public engine::Behaviour {
public:
    /// The persistent manager, brought by the main menu.
    static inline engine::Ref<AdManager> Instance;

    void Awake() override;

    /// Shows an interstitial if one is ready; `action` runs when it has closed or failed, at once
    /// when none is ready.
    void ShowInterstitial(std::function<void()> action);
    /// Shows a rewarded ad; `action` gets true when it was shown and closed, false on a failure.
    void ShowRewarded(std::function<void(bool)> action);

    /// What the game calls: a scene started directly (with --scene) has no manager, and then the
    /// continuation runs at once, as if no ad were ready.
    static void Interstitial(std::function<void()> action);
    static void Rewarded(std::function<void(bool)> action);
};
