#include "engine/input/InputRecorder.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

bool WriteFile(const std::string& path, const std::string& text, std::string& error) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = path + ": cannot be written";
            return false;
        }
        out << text;
        out.flush();
        if (!out) {
            error = path + ": writing failed";
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = path + ": cannot be replaced (" + ec.message() + ")";
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

bool InputRecorder::Start(std::string newPath, std::string& error) {
    if (newPath.empty()) {
        error = "the recording needs a file name";
        return false;
    }
    entries.clear();
    frameTimes.clear();
    // An empty recording is written at once, so a bad path is reported before play starts.
    if (!WriteFile(newPath, InputScript::Serialize(entries), error)) {
        return false;
    }
    path = std::move(newPath);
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
}

bool InputRecorder::Save(std::string& error) const {
    if (!IsRecording()) {
        return true;
    }
    return WriteFile(path, InputScript::Serialize(entries, frameTimes), error);
}

} // namespace engine
