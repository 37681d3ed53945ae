#include "engine/input/InputRecorder.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"

namespace engine {

bool InputRecorder::Start(std::string newPath, std::string& error) {
    if (newPath.empty()) {
        error = "the recording needs a file name";
        return false;
    }
    entries.clear();
    frameTimes.clear();
    // An empty recording is written at once, so a bad path is reported before play starts.
    if (!SafeFile::Replace(newPath, InputScript::Serialize(entries), error)) {
        return false;
    }
    path = std::move(newPath);
    lastWrite = std::chrono::steady_clock::now();
    writeFailed = false;
    return true;
}

void InputRecorder::Record(int frame, float seconds, std::span<const InputEvent> events) {
    if (!IsRecording()) {
        return;
    }
    assert(frameTimes.empty() || frame > frameTimes.back().frame);
    // A file holds steps of 0 to kMaxFrameSeconds (no host steps longer); a broken step counts as 0,
    // as the frame clock counts it.
    seconds =
        std::isfinite(seconds) && seconds > 0.0f ? std::min(seconds, InputScript::kMaxFrameSeconds) : 0.0f;
    if (frameTimes.empty() || frameTimes.back().seconds != seconds) {
        frameTimes.push_back({frame, seconds});
    }
    for (const InputEvent& e : events) {
        entries.push_back({frame, e});
    }
    // Written as the run goes, so a kill or a crash loses at most the last second of play.
    if (std::chrono::steady_clock::now() - lastWrite >= kWriteEvery) {
        std::string error;
        if (!Save(error) && !writeFailed) {
            Log::Error("Input recording not saved: " + error);
            writeFailed = true;
        }
    }
}

bool InputRecorder::Save(std::string& error) {
    if (!IsRecording()) {
        return true;
    }
    lastWrite = std::chrono::steady_clock::now();
    return SafeFile::Replace(path, InputScript::Serialize(entries, frameTimes), error);
}

} // namespace engine
