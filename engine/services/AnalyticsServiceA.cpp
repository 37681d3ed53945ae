/*
 * Turns each static call into an AnalyticsEvent tagged for service A and sends it on. The started
 * flag lives in the Analytics subsystem, so it lasts as long as that object.
 */
#include "engine/services/AnalyticsServiceA.h"

#include "engine/services/Analytics.h"

namespace engine {

void AnalyticsServiceA::Start() {
    Analytics& analytics = Analytics::Get();
    if (analytics.IsServiceAStarted())
        return;
    // Marked before sending, so a back-end that calls Start again while handling this one returns
    // at the check above.
    analytics.SetServiceAStarted();
    analytics.Send(AnalyticsEvent::Of(AnalyticsService::A, AnalyticsCall::Start));
}

bool AnalyticsServiceA::IsStarted() {
    return Analytics::Get().IsServiceAStarted();
}

void AnalyticsServiceA::CustomEvent(const std::string& name) {
    CustomEvent(name, {});
}

void AnalyticsServiceA::CustomEvent(const std::string& name,
                                    const std::map<std::string, std::string>& parameters) {
    AnalyticsEvent event = AnalyticsEvent::Of(AnalyticsService::A, AnalyticsCall::CustomEvent);
    event.name = name;
    event.parameters = parameters;
    Analytics::Get().Send(std::move(event));
}

void AnalyticsServiceA::AdEvent(AnalyticsAdType adType, const std::string& provider,
                                const std::string& adUnit, double revenue) {
    AnalyticsEvent event = AnalyticsEvent::Of(AnalyticsService::A, AnalyticsCall::AdEvent);
    // Filled by position: provider and adUnit are both strings, so swapping them would still
    // compile.
    event.adEvent = {adType, provider, adUnit, revenue};
    Analytics::Get().Send(std::move(event));
}

} // namespace engine
