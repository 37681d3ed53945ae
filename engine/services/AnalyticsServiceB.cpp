/*
 * Wraps each call as an AnalyticsEvent tagged for service B and sends it at once, with no buffer
 * held here.
 */
#include "engine/services/AnalyticsServiceB.h"

#include "engine/services/Analytics.h"

namespace engine {

void AnalyticsServiceB::Event(const std::string& name) {
    Event(name, {});
}

void AnalyticsServiceB::Event(const std::string& name, const std::map<std::string, std::string>& parameters) {
    AnalyticsEvent event = AnalyticsEvent::Of(AnalyticsService::B, AnalyticsCall::Event);
    event.name = name;
    event.parameters = parameters;
    Analytics::Get().Send(std::move(event));
}

void AnalyticsServiceB::AdRevenue(const AdRevenueRecord& record) {
    AnalyticsEvent event = AnalyticsEvent::Of(AnalyticsService::B, AnalyticsCall::AdRevenue);
    event.adRevenue = record;
    Analytics::Get().Send(std::move(event));
}

// A flush travels the same path as events, so the back-end receives it after those sent before it
// and can tell which ones it covers.
void AnalyticsServiceB::FlushEvents() {
    Analytics::Get().Send(AnalyticsEvent::Of(AnalyticsService::B, AnalyticsCall::Flush));
}

} // namespace engine
