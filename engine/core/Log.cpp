/*
 * Sends log lines to the console through spdlog and to the registered captures. Each line passes
 * through Write, which filters by level and holds one mutex while it delivers. The settings, the
 * logger and the capture list share a single state object behind that mutex.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <mutex>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    // Not owned: a Capture enters itself on construction and removes itself on destruction.
    std::vector<Log::Capture*> captures;
    LogLevel minLevel = LogLevel::Info;
    bool console = true;
    std::shared_ptr<spdlog::logger> logger;

    LogState() {
        auto sink = std::make_shared<spdlog::sinks::stdout_color_sink_mt>();
        logger = std::make_shared<spdlog::logger>("catgame", std::move(sink));
        logger->set_pattern("[%l] %v");
        // Lets everything through spdlog's own filter, leaving minLevel as the one threshold.
        logger->set_level(spdlog::level::trace);
    }
};

LogState& State() {
    // Built on first use, so logging also works from constructors of static objects; C++ makes
    // this initialisation thread-safe.
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    }
    return spdlog::level::info;
}

} // namespace

void Log::Info(std::string_view utf8) {
    Write(LogLevel::Info, utf8);
}
void Log::Warning(std::string_view utf8) {
    Write(LogLevel::Warning, utf8);
}
void Log::Error(std::string_view utf8) {
    Write(LogLevel::Error, utf8);
}

void Log::Write(LogLevel level, std::string_view utf8) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Relies on the enum order: with a minimum of Warning (1), Info (0) is dropped and Error (2)
    // passes.
    if (level < s.minLevel)
        return;
    if (s.console) {
        // The text is passed as an argument, not as the format, so braces in it are printed as
        // they are.
        s.logger->log(ToSpd(level), "{}", utf8);
        if (level == LogLevel::Error)
            s.logger->flush();
    }
    // Outside the console test, so captures fill even with the console off. The text is copied
    // because the view may not outlive the call.
    for (Capture* c : s.captures)
        c->lines.emplace_back(level, std::string(utf8));
}

void Log::SetLevel(LogLevel min) {
    std::lock_guard lock(State().mutex);
    State().minLevel = min;
}

LogLevel Log::GetLevel() {
    std::lock_guard lock(State().mutex);
    return State().minLevel;
}

void Log::SetConsole(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().console = enabled;
}

// Matching is case-sensitive, so "Info" fails; on failure `out` keeps its value.
bool Log::ParseLevel(std::string_view text, LogLevel& out) {
    if (text == "info")
        out = LogLevel::Info;
    else if (text == "warning" || text == "warn")
        out = LogLevel::Warning;
    else if (text == "error")
        out = LogLevel::Error;
    else
        return false;
    return true;
}

Log::Capture::Capture() {
    std::lock_guard lock(State().mutex);
    State().captures.push_back(this);
}

Log::Capture::~Capture() {
    // Taking the lock keeps Write on another thread from adding a line to a capture that is being
    // removed.
    std::lock_guard lock(State().mutex);
    auto& list = State().captures;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool Log::Capture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(lines.begin(), lines.end(), [&](const auto& line) {
        return line.first == level && line.second.find(text) != std::string::npos;
    });
}

int Log::Capture::Count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const auto& line) { return line.first == level; }));
}

} // namespace engine
