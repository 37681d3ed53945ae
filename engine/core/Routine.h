#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "engine/core/AsyncOperation.h"

namespace engine {

/// Identifies a started routine (0: none).
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// What a suspended routine waits for. A wait never ends in the frame it began.
struct RoutineWait {
    enum class Kind { None, Seconds, NextFrame, Until, Operation, Routine };
    Kind kind = Kind::None;
    float until = 0.0f;                 ///< Seconds: frame clock to reach
    int frame = 0;                      ///< frame count when the wait began
    std::function<bool()> condition;    ///< Until
    std::shared_ptr<AsyncOperation> op; ///< Operation
    std::uint64_t routine = 0;          ///< Routine: the child to finish
};

/// Coroutine return type: `Routine Blink() { co_await WaitForSeconds(1); ... }`. Started with
/// Behaviour::StartRoutine; a routine never started is simply dropped.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::uint64_t id = 0;  ///< set when started
        void* owner = nullptr; ///< the Behaviour that started it (engine code)
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Engine code: hands the coroutine over.
    Handle Release() {
        Handle h = handle;
        handle = nullptr;
        return h;
    }

    /// `co_await Other();` inside a routine runs Other at once as a child with the same owner and
    /// resumes the caller in the first frame after the child has finished.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle caller);
    void await_resume() const noexcept {}

private:
    Handle handle = nullptr;
};

namespace detail {
/// Common awaiter: records the wait in the routine's promise.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
} // namespace detail

/// Resumes in the first later frame whose clock has reached now + seconds.
detail::WaitAwaiter WaitForSeconds(float seconds);
/// Resumes in the next frame.
detail::WaitAwaiter WaitForNextFrame();
/// Checked once per frame from the next frame on; resumes in the first frame where it holds.
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
/// Checked once per frame from the next frame on; resumes in the first frame where IsDone().
detail::WaitAwaiter WaitForOperation(std::shared_ptr<AsyncOperation> operation);

} // namespace engine
