/*
 * Chooses the analytics back-end once, on construction, and passes both services' calls to it
 * through Send, which adds the time and frame.
 */
#include "engine/services/Analytics.h"

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/services/AnalyticsRecorder.h"
#include "engine/services/LocalAnalyticsBackend.h"

namespace engine {

namespace {

struct BackendFactoryHook {
    Analytics::BackendFactory make;
};

// The factory hangs on the current engine, so an engine must exist before one is set, and it must
// be set before the first Get to have an effect.
Analytics::BackendFactory& Factory() {
    return Engine::CurrentHook<BackendFactoryHook>("the analytics back-end factory").make;
}

} // namespace

void Analytics::SetBackendFactory(BackendFactory factory) {
    Factory() = std::move(factory);
}

Analytics::Analytics() {
    const Settings& settings = Engine::Current().GetSettings();
    if (Factory())
        backend = Factory()(settings);
    if (backend == nullptr) {
        if (!settings.dataDir.empty()) {
            backend = std::make_unique<LocalAnalyticsBackend>(settings.dataDir);
        } else {
            backend = std::make_unique<AnalyticsRecorder>();
        }
    }
}

Analytics::~Analytics() = default;

Analytics& Analytics::Get() {
    return Engine::Current().GetSubsystem<Analytics>();
}

// Gives null for local files or a custom back-end, so callers must check.
AnalyticsRecorder* Analytics::GetRecorder() {
    return dynamic_cast<AnalyticsRecorder*>(backend.get());
}

// Takes the event by value and overwrites any time or frame the caller filled in.
void Analytics::Send(AnalyticsEvent event) {
    event.time = Time::GetTime();
    event.frame = Time::GetFrameCount();
    backend->OnCall(event);
}

} // namespace engine
