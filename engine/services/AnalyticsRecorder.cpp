/*
 * Appends a copy of each call to one growing list, which Count and Describe scan from the start;
 * nothing is dropped until Clear.
 */
#include "engine/services/AnalyticsRecorder.h"

namespace engine {

void AnalyticsRecorder::OnCall(const AnalyticsEvent& event) {
    calls.push_back(event);
}

int AnalyticsRecorder::Count(AnalyticsService service, AnalyticsCall call, std::string_view name) const {
    int count = 0;
    for (const AnalyticsEvent& e : calls) {
        if (e.service == service && e.call == call && (name.empty() || e.name == name))
            ++count;
    }
    return count;
}

// Yields one string per call, so positions match GetCalls. Starts and ad calls appear too, as
// "A:start" or "B:adRevenue"; parameters and amounts do not. A custom event named "start" reads
// the same as a real start, so use Count to tell them apart.
std::vector<std::string> AnalyticsRecorder::Describe() const {
    std::vector<std::string> out;
    for (const AnalyticsEvent& e : calls) {
        const std::string prefix = e.service == AnalyticsService::A ? "A:" : "B:";
        switch (e.call) {
        case AnalyticsCall::Start:
            out.push_back(prefix + "start");
            break;
        case AnalyticsCall::CustomEvent:
        case AnalyticsCall::Event:
            out.push_back(prefix + e.name);
            break;
        case AnalyticsCall::AdEvent:
            out.push_back(prefix + "adEvent");
            break;
        case AnalyticsCall::AdRevenue:
            out.push_back(prefix + "adRevenue");
            break;
        case AnalyticsCall::Flush:
            out.push_back(prefix + "flush");
            break;
        }
    }
    return out;
}

} // namespace engine
