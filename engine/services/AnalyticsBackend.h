#pragma once

#include "engine/services/AnalyticsEvent.h"

namespace engine {

/// Where the analytics services' calls go: the local files, or the recorder of tests and runs
/// without a data folder. Calls come on the frame thread, in the order the game made them.
class AnalyticsBackend {
public:
    virtual ~AnalyticsBackend();
    virtual void OnCall(const AnalyticsEvent& event) = 0;
};

} // namespace engine
