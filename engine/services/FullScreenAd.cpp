/*
 * Links an ad component to the back-end: Present hands over three callbacks, and the one that runs
 * raises the matching event on the component.
 */
#include "engine/services/FullScreenAd.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/AdBackend.h"
#include "engine/services/Advertising.h"

namespace engine {

void FullScreenAd::Present() {
    // The component may be gone (its scene unloaded) by the time the ad ends: then nobody hears it.
    Ref<FullScreenAd> self(this);
    AdBackend::Outcome outcome;
    // Each callback copies the reference, since it runs after Present has returned, and looks the
    // component up again at that moment.
    outcome.closed = [self] {
        if (FullScreenAd* ad = self.Get())
            ad->onAdClosed.Invoke();
    };
    outcome.failedToLoad = [self](const std::string& error) {
        if (FullScreenAd* ad = self.Get())
            ad->onAdFailedToLoad.Invoke(error);
    };
    outcome.failedToShow = [self](const std::string& error) {
        if (FullScreenAd* ad = self.Get())
            ad->onAdFailedToShow.Invoke(error);
    };
    Advertising::Get().GetBackend().Present(kind, std::move(outcome));
}

// Sums registrations over the three events, so a listener added to two of them counts twice.
int FullScreenAd::GetListenerCount() const {
    return onAdClosed.GetListenerCount() + onAdFailedToLoad.GetListenerCount() +
           onAdFailedToShow.GetListenerCount();
}

CATGAME_REGISTER_TYPE(InterstitialAd, Behaviour) {}

CATGAME_REGISTER_TYPE(RewardedAd, Behaviour) {}

} // namespace engine
