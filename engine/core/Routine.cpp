/*
 * Manages ownership of a coroutine and builds the waits a routine can `co_await`. Each wait is
 * stamped with the current frame and stored in the suspended routine's promise, where
 * RoutineRunner::Tick reads it to decide when to resume. A Routine destroys its coroutine unless
 * Release has handed it over.
 */
#include "engine/core/Routine.h"

#include "engine/core/EngineState.h"
#include "engine/core/Time.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle)
            handle.destroy();
        handle = other.handle;
        other.handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle)
        handle.destroy();
}

bool Routine::await_suspend(Handle caller) {
    // Ownership leaves this object here and passes to the runner. An empty Routine has nothing to
    // run, so returning false lets the caller continue without suspending.
    Handle child = Release();
    if (!child)
        return false;
    std::uint64_t id = CurrentState().routines.StartChild(caller.promise(), child);
    if (id == 0)
        return false; // finished at once: the caller goes on
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Routine;
    wait.frame = Time::GetFrameCount();
    wait.routine = id;
    caller.promise().wait = std::move(wait);
    return true;
}

namespace detail {
void WaitAwaiter::await_suspend(Routine::Handle h) {
    h.promise().wait = std::move(wait);
}
} // namespace detail

namespace {
RoutineWait Began(RoutineWait::Kind kind) {
    RoutineWait w;
    w.kind = kind;
    w.frame = Time::GetFrameCount();
    return w;
}
} // namespace

detail::WaitAwaiter WaitForSeconds(float seconds) {
    RoutineWait w = Began(RoutineWait::Kind::Seconds);
    // An absolute time on the frame clock: 1.5 seconds asked for at 2.0 gives 3.5.
    w.until = Time::GetTime() + seconds;
    return {std::move(w)};
}

detail::WaitAwaiter WaitForNextFrame() {
    return {Began(RoutineWait::Kind::NextFrame)};
}

detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    RoutineWait w = Began(RoutineWait::Kind::Until);
    w.condition = std::move(condition);
    return {std::move(w)};
}

detail::WaitAwaiter WaitForOperation(std::shared_ptr<AsyncOperation> operation) {
    RoutineWait w = Began(RoutineWait::Kind::Operation);
    w.op = std::move(operation);
    return {std::move(w)};
}

} // namespace engine
