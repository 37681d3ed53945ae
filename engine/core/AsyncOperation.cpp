/*
 * Queues continuations until Complete runs them; those added afterwards run immediately.
 */
#include "engine/core/AsyncOperation.h"

namespace engine {

void AsyncOperation::Complete(int errorCode) {
    if (done)
        return;
    // Set before the loop, so a continuation that calls Complete or OnCompleted again finds the
    // operation finished.
    done = true;
    error = errorCode;
    std::vector<std::function<void(const AsyncOperation&)>> pending;
    pending.swap(continuations);
    for (auto& c : pending)
        c(*this);
}

void AsyncOperation::OnCompleted(std::function<void(const AsyncOperation&)> continuation) {
    if (!continuation)
        return;
    if (done) {
        continuation(*this);
        return;
    }
    continuations.push_back(std::move(continuation));
}

} // namespace engine
