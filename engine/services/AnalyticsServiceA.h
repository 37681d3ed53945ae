#pragma once

#include <map>
#include <string>

#include "engine/services/AnalyticsEvent.h"

namespace engine {

/// Analytics service A as the game sees it. Events sent before Start are accepted and kept.
class AnalyticsServiceA {
public:
    /// Once per run; a later call does nothing.
    static void Start();
    static bool IsStarted();
    static void CustomEvent(const std::string& name);
    static void CustomEvent(const std::string& name, const std::map<std::string, std::string>& parameters);
    static void AdEvent(AnalyticsAdType adType, const std::string& provider, const std::string& adUnit,
                        double revenue);
};

} // namespace engine
