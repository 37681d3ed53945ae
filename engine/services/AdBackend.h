#pragma once

#include <functional>
#include <string>

#include "engine/services/AdTypes.h"

namespace engine {

/// Where the advertising service's calls go: the local stand-in, or a test's own. Every answer
/// comes later than the call that asked for it, on the frame thread.
class AdBackend {
public:
    /// How a full-screen ad ends: exactly one of these runs, once.
    struct Outcome {
        std::function<void()> closed;
        std::function<void(const std::string& error)> failedToLoad;
        std::function<void(const std::string& error)> failedToShow;
    };
    /// Reports a shown ad; the service sets it before any other call.
    using ImpressionSink = std::function<void(AdKind kind, const AdImpression& impression)>;

    virtual ~AdBackend();

    void SetImpressionSink(ImpressionSink sink) { impression = std::move(sink); }

    virtual void Start(std::function<void(bool success, const std::string& error)> done) = 0;
    virtual bool IsReady(AdKind kind) const = 0;
    /// Shows an interstitial or a rewarded ad.
    virtual void Present(AdKind kind, Outcome outcome) = 0;
    virtual void SetBannerShown(bool shown) = 0;
    virtual bool IsBannerShown() const = 0;
    /// Once per frame, in Phase::Interface (paused frames too), with the frame's real dt.
    virtual void Update(float /*dt*/) {}

protected:
    void ReportImpression(AdKind kind, const AdImpression& shown) const {
        if (impression)
            impression(kind, shown);
    }

private:
    ImpressionSink impression;
};

} // namespace engine
