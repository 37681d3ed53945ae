#include "engine/services/LocalAnalyticsBackend.h"

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Value.h"

namespace engine {

namespace {

const char* CallName(AnalyticsCall call) {
    switch (call) {
    case AnalyticsCall::Start:
        return "start";
    case AnalyticsCall::CustomEvent:
        return "customEvent";
    case AnalyticsCall::AdEvent:
        return "adEvent";
    case AnalyticsCall::Event:
        return "event";
    case AnalyticsCall::AdRevenue:
        return "adRevenue";
    case AnalyticsCall::Flush:
        return "flush";
    }
    return "unknown";
}

const char* AdTypeName(AnalyticsAdType type) {
    switch (type) {
    case AnalyticsAdType::Interstitial:
        return "Interstitial";
    case AnalyticsAdType::Reward:
        return "Reward";
    case AnalyticsAdType::Banner:
        return "Banner";
    }
    return "Unknown";
}

const char* AdTypeName(RevenueAdType type) {
    switch (type) {
    case RevenueAdType::Native:
        return "Native";
    case RevenueAdType::Banner:
        return "Banner";
    case RevenueAdType::Rewarded:
        return "Rewarded";
    case RevenueAdType::Interstitial:
        return "Interstitial";
    case RevenueAdType::Mrec:
        return "Mrec";
    case RevenueAdType::Other:
        return "Other";
    }
    return "Unknown";
}

} // namespace

LocalAnalyticsBackend::LocalAnalyticsBackend(std::string dataDir) {
    const std::filesystem::path dir(std::move(dataDir));
    fileA.path = (dir / kServiceAFile).string();
    fileB.path = (dir / kServiceBFile).string();
}

LocalAnalyticsBackend::~LocalAnalyticsBackend() {
    Write(fileA);
    Write(fileB);
}

void LocalAnalyticsBackend::OnCall(const AnalyticsEvent& event) {
    if (event.service == AnalyticsService::A) {
        fileA.pending.push_back(FormatLine(event));
        Write(fileA);
        return;
    }
    if (event.call == AnalyticsCall::Flush) {
        Write(fileB);
        return;
    }
    fileB.pending.push_back(FormatLine(event));
}

std::string LocalAnalyticsBackend::FormatLine(const AnalyticsEvent& event) {
    Value line = Value::Object();
    line.Set("call", CallName(event.call));
    switch (event.call) {
    case AnalyticsCall::CustomEvent:
    case AnalyticsCall::Event:
        line.Set("name", event.name);
        if (!event.parameters.empty()) {
            Value parameters = Value::Object();
            for (const auto& [key, text] : event.parameters)
                parameters.Set(key, text);
            line.Set("parameters", std::move(parameters));
        }
        break;
    case AnalyticsCall::AdEvent:
        line.Set("adType", AdTypeName(event.adEvent.adType));
        line.Set("adTypeValue", static_cast<int>(event.adEvent.adType));
        line.Set("provider", event.adEvent.provider);
        line.Set("adUnit", event.adEvent.adUnit);
        line.Set("revenue", event.adEvent.revenue);
        break;
    case AnalyticsCall::AdRevenue: {
        const AdRevenueRecord& r = event.adRevenue;
        line.Set("revenue", r.revenue);
        line.Set("currency", r.currency);
        line.Set("adType", AdTypeName(r.adType));
        line.Set("adTypeValue", static_cast<int>(r.adType));
        line.Set("networkName", r.networkName);
        line.Set("adUnitId", r.adUnitId);
        line.Set("adUnitName", r.adUnitName);
        line.Set("placementId", r.placementId);
        line.Set("placementName", r.placementName);
        line.Set("precision", r.precision);
        line.Set("payload", r.payload);
        break;
    }
    case AnalyticsCall::Start:
    case AnalyticsCall::Flush:
        break;
    }
    // Seconds to a tenth of a millisecond: the float clock's last digits say nothing.
    line.Set("time", std::round(static_cast<double>(event.time) * 1e4) / 1e4);
    line.Set("frame", event.frame);
    return line.Dump(-1);
}

void LocalAnalyticsBackend::Write(File& file) {
    if (file.pending.empty())
        return;
    std::size_t written = 0;
    std::ofstream out(file.path, std::ios::binary | std::ios::app);
    while (out && written < file.pending.size()) {
        out << file.pending[written] << '\n';
        out.flush();
        if (out)
            ++written;
    }
    file.pending.erase(file.pending.begin(), file.pending.begin() + static_cast<std::ptrdiff_t>(written));
    if (file.pending.empty()) {
        file.reported = false;
        return;
    }
    if (!file.reported)
        Log::Error("analytics: cannot write " + file.path + "; its events are kept in memory");
    file.reported = true;
}

} // namespace engine
