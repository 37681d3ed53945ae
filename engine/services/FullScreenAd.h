#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/services/AdTypes.h"

namespace engine {

/// A full-screen ad of the advertising service, placed on a scene object: present it, and hear
/// how it ended. Its events run on the frame thread, in a frame after Present.
class FullScreenAd : public Behaviour {
public:
    AdEvent<> onAdClosed;
    AdEvent<const std::string&> onAdFailedToLoad;
    AdEvent<const std::string&> onAdFailedToShow;

    /// Shows the ad; one of the three events follows, once.
    void Present();
    /// Every listener of the three events.
    int GetListenerCount() const;

protected:
    explicit FullScreenAd(AdKind kind_) : kind(kind_) {}

private:
    AdKind kind;
};

/// The service's interstitial ad.
class InterstitialAd : public FullScreenAd {
public:
    InterstitialAd() : FullScreenAd(AdKind::Interstitial) {}
};

/// The service's rewarded ad.
class RewardedAd : public FullScreenAd {
public:
    RewardedAd() : FullScreenAd(AdKind::Rewarded) {}
};

} // namespace engine
