#pragma once

namespace engine {

/// While alive, what native libraries print straight to the error stream (the sound system's
/// complaints about a missing card, the desktop's about a missing runtime folder) goes nowhere,
/// unless the log is asked for info lines. Our own log lines are not written during that time.
class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved = -1;
};

} // namespace engine
