#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// The game's log: UTF-8 lines at three levels, to the console, and to every live Capture.
class Log {
public:
    static void Info(std::string_view utf8);
    static void Warning(std::string_view utf8);
    static void Error(std::string_view utf8);
    static void Write(LogLevel level, std::string_view utf8);
    /// Lines below `min` are dropped (console and captures alike).
    static void SetLevel(LogLevel min);
    static LogLevel GetLevel();
    /// Console output on or off (captures still get every line).
    static void SetConsole(bool enabled);
    /// "info", "warning", "error" -> level; false for anything else.
    static bool ParseLevel(std::string_view text, LogLevel& out);

    /// Tests: every line written from construction to destruction, in order.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        const std::vector<std::pair<LogLevel, std::string>>& Lines() const { return lines; }
        /// A line of that level containing `text`.
        bool Contains(LogLevel level, std::string_view text) const;
        int Count(LogLevel level) const;
        void Clear() { lines.clear(); }

    private:
        friend class Log;
        std::vector<std::pair<LogLevel, std::string>> lines;
    };
};

} // namespace engine
