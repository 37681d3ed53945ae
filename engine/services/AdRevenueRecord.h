#pragma once

#include <string>

namespace engine {

/// The ad kinds service B's revenue records name.
enum class RevenueAdType { Native = 0, Banner = 1, Rewarded = 2, Interstitial = 3, Mrec = 4, Other = 5 };

/// One ad impression's revenue, as service B takes it.
struct AdRevenueRecord {
    double revenue = 0.0;
    std::string currency = "USD";
    RevenueAdType adType = RevenueAdType::Other;
    std::string networkName;
    std::string adUnitId;
    std::string adUnitName;
    std::string placementId;
    std::string placementName;
    std::string precision;
    std::string payload;
};

} // namespace engine
