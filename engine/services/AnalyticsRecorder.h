#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/services/AnalyticsBackend.h"

namespace engine {

/// The null analytics back-end: sends nothing anywhere and keeps every call in order, for tests
/// and for runs without a data folder.
class AnalyticsRecorder : public AnalyticsBackend {
public:
    void OnCall(const AnalyticsEvent& event) override;

    /// Every call, flushes included, in the order they came.
    const std::vector<AnalyticsEvent>& GetCalls() const { return calls; }
    /// Calls of `service` of kind `call` (any name when `name` is empty).
    int Count(AnalyticsService service, AnalyticsCall call, std::string_view name = {}) const;
    /// Names of the named calls (custom events, events) in order, "A:" or "B:" in front of each,
    /// and "B:flush" for each flush: {"A:ActionObject", "B:ActionObject", "B:flush"}.
    std::vector<std::string> Describe() const;
    void Clear() { calls.clear(); }

private:
    std::vector<AnalyticsEvent> calls;
};

} // namespace engine
