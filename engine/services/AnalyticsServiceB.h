#pragma once

#include <map>
#include <string>

#include "engine/services/AdRevenueRecord.h"

namespace engine {

/// Analytics service B as the game sees it: usable without a start; events wait in its buffer
/// until FlushEvents.
class AnalyticsServiceB {
public:
    static void Event(const std::string& name);
    static void Event(const std::string& name, const std::map<std::string, std::string>& parameters);
    static void AdRevenue(const AdRevenueRecord& record);
    static void FlushEvents();
};

} // namespace engine
