/*
 * Turns analytics events into JSON lines and appends them to one file per service. OnCall formats
 * each line into that file's pending list, and Write drains the list from the front, keeping
 * whatever could not be appended. Service A is drained on every call, service B on a Flush call,
 * and both once more in the destructor. The first successful open of a file also repairs a broken
 * last line, before anything is appended to it.
 */
#include "engine/services/LocalAnalyticsBackend.h"

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "engine/core/Value.h"

namespace engine {

namespace {

const char* CallName(AnalyticsCall call) {
    // No default case, so a compiler can warn when a new enumerator is left out; the return after
    // the switch serves values outside the enum.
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

// The spelling differs from the overload above: a rewarded ad is "Rewarded" in an adRevenue line
// but "Reward" in an adEvent line.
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

// One more try for both files: B's lines not yet flushed, and A's lines left from failed writes.
LocalAnalyticsBackend::~LocalAnalyticsBackend() {
    Write(fileA);
    Write(fileB);
}

void LocalAnalyticsBackend::OnCall(const AnalyticsEvent& event) {
    // A Flush call for service A is logged as a line like the others, while for service B it only
    // triggers the write and leaves no line.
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
        // Without parameters the key is left out instead of being written as an empty object.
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
    // These carry no fields of their own; their lines hold just call, time and frame.
    case AnalyticsCall::Start:
    case AnalyticsCall::Flush:
        break;
    }
    // Seconds to a tenth of a millisecond: the float clock's last digits say nothing.
    line.Set("time", std::round(static_cast<double>(event.time) * 1e4) / 1e4);
    line.Set("frame", event.frame);
    return line.Dump(-1);
}

namespace {

/// Appends `text` with one write; a short write is cut back off, so the file holds the line whole
/// or not at all.
bool AppendWhole(int fd, const std::string& text) {
    // The size before the write is the point to cut back to. If 30 bytes of an 80-byte line reach
    // a 1000-byte file, it is truncated from 1030 to 1000.
    struct stat before {};
    if (::fstat(fd, &before) != 0)
        return false;
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n == static_cast<ssize_t>(text.size()))
        return true;
    // When write returns 0 or -1 nothing was added, so there is nothing to cut.
    if (n > 0 && ::ftruncate(fd, before.st_size) != 0)
        Log::Error("analytics: a partial line could not be cut off the end of a file");
    return false;
}

/// A file that ends inside a line (a crash or a full disk) gets the fragment moved to
/// "<path>.torn" and cut off, so the next line starts a line of its own.
void MendTornEnd(int fd, const std::string& path) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_size == 0)
        return;
    char last = '\n';
    // One byte tells whether the file ends in a whole line, so the backward search is skipped in
    // the usual case.
    if (::pread(fd, &last, 1, info.st_size - 1) != 1 || last == '\n')
        return;
    // Look back for the end of the last whole line.
    std::string tail;
    // Offset where the collected tail begins; it moves back by up to 4096 bytes a round. In a
    // 10000-byte file whose last newline is at 5000, the first round reads 5904 to 9999 and finds
    // none. The second reads from 1808, finds the newline at index 3192, and start becomes 5001.
    // With no newline at all, start reaches 0 and the whole content is the fragment.
    off_t start = info.st_size;
    char buffer[4096];
    while (start > 0) {
        const off_t from =
            start > static_cast<off_t>(sizeof buffer) ? start - static_cast<off_t>(sizeof buffer) : 0;
        const ssize_t n = ::pread(fd, buffer, static_cast<std::size_t>(start - from), from);
        if (n <= 0)
            return;
        const std::string_view chunk(buffer, static_cast<std::size_t>(n));
        const std::size_t newline = chunk.rfind('\n');
        if (newline != std::string_view::npos) {
            tail.insert(0, chunk.substr(newline + 1));
            start = from + static_cast<off_t>(newline) + 1;
            break;
        }
        tail.insert(0, chunk);
        start = from;
    }
    // Opened for appending, so fragments set aside by earlier runs stay.
    std::ofstream aside(path + ".torn", std::ios::binary | std::ios::app);
    aside << tail << '\n';
    aside.flush();
    // The cut comes only after the copy was flushed without error; the other order could lose the
    // fragment.
    if (!aside || ::ftruncate(fd, start) != 0) {
        Log::Error("analytics: " + path + " ends in a partial line that could not be set aside");
        return;
    }
    Log::Warning("analytics: " + path + " ended in a partial line; it was moved to " + path + ".torn");
}

} // namespace

void LocalAnalyticsBackend::Write(File& file) {
    if (file.pending.empty())
        return;
    std::size_t written = 0;
    std::string error;
    if (SafeFile::CheckWritable(file.path, error)) {
        // O_APPEND puts every write at the current end, read access is needed by MendTornEnd, and
        // O_NOFOLLOW makes the open fail if the path's last part is a symbolic link.
        const int fd = ::open(file.path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd >= 0) {
            // Done once per back-end object; partial lines from its own later writes are cut back
            // by AppendWhole.
            if (!file.mended) {
                MendTornEnd(fd, file.path);
                file.mended = true;
            }
            // Stops at the first failure so that lines stay in order. With five pending and the
            // third failing, written is 2, and the last three wait for the next Write.
            while (written < file.pending.size() && AppendWhole(fd, file.pending[written] + '\n'))
                ++written;
            ::close(fd);
        }
    }
    file.pending.erase(file.pending.begin(), file.pending.begin() + static_cast<std::ptrdiff_t>(written));
    if (file.pending.empty()) {
        // An emptied list ends the failure, so a later one is reported again; until then, repeated
        // tries stay quiet.
        file.reported = false;
        return;
    }
    if (!file.reported)
        Log::Error("analytics: cannot write " + file.path + "; its events are kept in memory");
    file.reported = true;
}

} // namespace engine
