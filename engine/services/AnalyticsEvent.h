#pragma once

#include <map>
#include <string>

#include "engine/services/AdRevenueRecord.h"

namespace engine {

/// The two analytics services the game reports to.
enum class AnalyticsService { A, B };

/// What the game asked a service to do.
enum class AnalyticsCall {
    Start,       ///< service A: start
    CustomEvent, ///< service A: custom event by name, with or without parameters
    AdEvent,     ///< service A: ad event
    Event,       ///< service B: event by name, with or without parameters
    AdRevenue,   ///< service B: ad-revenue record
    Flush,       ///< service B: flush of its event buffer
};

/// The ad kinds service A's ad events name.
enum class AnalyticsAdType { Interstitial = 0, Reward = 1, Banner = 2 };

/// Service A's ad event.
struct AnalyticsAdEvent {
    AnalyticsAdType adType = AnalyticsAdType::Interstitial;
    std::string provider;
    std::string adUnit;
    double revenue = 0.0;
};

/// One call of the game into an analytics service, as a back-end receives it.
struct AnalyticsEvent {
    AnalyticsService service = AnalyticsService::A;
    AnalyticsCall call = AnalyticsCall::CustomEvent;
    /// The event's name (custom events and service B's events).
    std::string name;
    /// Text parameters, by key.
    std::map<std::string, std::string> parameters;
    AnalyticsAdEvent adEvent;  ///< for AnalyticsCall::AdEvent
    AdRevenueRecord adRevenue; ///< for AnalyticsCall::AdRevenue
    float time = 0.0f;         ///< frame clock when the game made the call
    int frame = 0;

    static AnalyticsEvent Of(AnalyticsService service, AnalyticsCall call) {
        AnalyticsEvent event;
        event.service = service;
        event.call = call;
        return event;
    }
};

} // namespace engine
