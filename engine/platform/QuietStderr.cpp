/*
 * Points the process's error descriptor at /dev/null and later back, with the duplicate in `saved`
 * marking that there is something to restore; if a step fails, nothing stays redirected.
 */
#include "engine/platform/QuietStderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "engine/core/Log.h"

namespace engine {

QuietStderr::QuietStderr() {
    if (Log::GetLevel() <= LogLevel::Info) {
        return;
    }
    // Text still buffered belongs to the old target, so it goes out before the switch.
    std::fflush(stderr);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) {
        return;
    }
    saved = dup(STDERR_FILENO);
    if (saved >= 0 && dup2(nowhere, STDERR_FILENO) < 0) {
        close(saved);
        saved = -1;
    }
    close(nowhere);
}

QuietStderr::~QuietStderr() {
    if (saved < 0) {
        return;
    }
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
}

} // namespace engine
