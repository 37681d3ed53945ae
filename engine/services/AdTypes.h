#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// The kinds of ad the advertising service serves.
enum class AdKind { Banner, Interstitial, Rewarded };

/// The ad networks the advertising service mediates: only our local stand-in.
enum class AdNetwork { LocalStandIn };

/// The network's name as the service spells its enumeration member: "LocalStandIn".
const char* AdNetworkName(AdNetwork network);

/// One ad shown: which network served it, for which ad unit, and what it earned (US dollars).
struct AdImpression {
    AdNetwork network = AdNetwork::LocalStandIn;
    std::string adUnitId;
    double revenue = 0.0;
};

/// An event of the advertising service. Listeners run in the order they were added, on the frame
/// thread; the list is copied first, so a listener may add or remove listeners.
template <class... Args> class AdEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners.clear(); }
    int GetListenerCount() const { return static_cast<int>(listeners.size()); }
    void Invoke(Args... args) const {
        const std::vector<Listener> calls = listeners;
        for (const Listener& l : calls)
            l(args...);
    }

private:
    std::vector<Listener> listeners;
};

using AdImpressionEvent = AdEvent<const AdImpression&>;

} // namespace engine
