#pragma once

#include <functional>
#include <vector>

namespace engine {

/// Something that finishes later (a service request): routines wait on it, callers may register
/// continuations. Hold it with std::shared_ptr.
class AsyncOperation {
public:
    bool IsDone() const { return done; }
    /// 0 for success.
    int GetError() const { return error; }
    /// The first call wins; continuations run at once, in the order they were added.
    void Complete(int errorCode = 0);
    /// Runs at once when already done.
    void OnCompleted(std::function<void(const AsyncOperation&)> continuation);

private:
    bool done = false;
    int error = 0;
    std::vector<std::function<void(const AsyncOperation&)>> continuations;
};

} // namespace engine
