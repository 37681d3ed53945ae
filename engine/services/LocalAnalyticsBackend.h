#pragma once

#include <string>
#include <vector>

#include "engine/services/AnalyticsBackend.h"

namespace engine {

/// The analytics back-end of real runs: one JSON line per event, appended to analytics-a.jsonl and
/// analytics-b.jsonl in the data folder. Service A's lines are written at once; service B's are held
/// until the game flushes its buffer (and written when the back-end closes, so none is lost). A line
/// is appended whole or not at all; a file that ends in a partial line (a crash, a full disk) has it
/// moved to "<file>.torn" before the first append. A file that cannot be written is reported once and
/// its lines are kept for the next try.
class LocalAnalyticsBackend : public AnalyticsBackend {
public:
    static constexpr const char* kServiceAFile = "analytics-a.jsonl";
    static constexpr const char* kServiceBFile = "analytics-b.jsonl";

    explicit LocalAnalyticsBackend(std::string dataDir);
    ~LocalAnalyticsBackend() override;

    void OnCall(const AnalyticsEvent& event) override;

    /// The line an event is written as (no newline), e.g.
    /// {"call":"customEvent","name":"ActionObject","parameters":{"FlowerPot":"FlowerPot"},"time":3.5,"frame":210}
    static std::string FormatLine(const AnalyticsEvent& event);
    /// Service B's lines waiting for a flush.
    int GetPendingCount() const { return static_cast<int>(fileB.pending.size()); }

private:
    struct File {
        std::string path;
        std::vector<std::string> pending;
        bool reported = false;
        bool mended = false; // a torn last line from an earlier run has been set aside
    };
    /// Appends the file's pending lines; on failure keeps them and reports once.
    static void Write(File& file);

    File fileA;
    File fileB;
};

} // namespace engine
