#pragma once

#include <functional>
#include <memory>

#include "engine/core/Subsystem.h"
#include "engine/services/AnalyticsEvent.h"

namespace engine {

class AnalyticsBackend;
class AnalyticsRecorder;
struct Settings;

/// The current engine's analytics: the back-end both services send to, kept across scene loads.
/// The game does not call it; it calls AnalyticsServiceA and AnalyticsServiceB.
class Analytics : public Subsystem {
public:
    using BackendFactory = std::function<std::unique_ptr<AnalyticsBackend>(const Settings&)>;
    /// The one place a back-end is chosen, for the current engine's analytics. Without
    /// one (or given nullptr): the local files when the settings name a data folder, else the
    /// recorder.
    static void SetBackendFactory(BackendFactory factory);

    Analytics();
    ~Analytics() override;

    /// The current engine's analytics (created on first use).
    static Analytics& Get();
    AnalyticsBackend& GetBackend() { return *backend; }
    /// The back-end when it is the recorder, else nullptr.
    AnalyticsRecorder* GetRecorder();

    /// Stamps the call with the frame clock and hands it to the back-end.
    void Send(AnalyticsEvent event);

    bool IsServiceAStarted() const { return serviceAStarted; }
    void SetServiceAStarted() { serviceAStarted = true; }

private:
    std::unique_ptr<AnalyticsBackend> backend;
    bool serviceAStarted = false;
};

} // namespace engine
