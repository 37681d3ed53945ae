#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

/// The running routines of an engine, in the order they were started.
class RoutineRunner {
public:
    ~RoutineRunner();
    /// Runs the body at once up to its first wait.
    RoutineHandle Start(Behaviour& owner, Routine routine);
    /// A child started by `co_await` inside the routine `parent`: runs at once; returns 0 when it
    /// already finished.
    std::uint64_t StartChild(Routine::promise_type& parent, Routine::Handle child);
    /// Resumes every routine whose wait is over (at most once each).
    void Tick(int frame, float now);
    void Stop(std::uint64_t id);
    void StopOwner(const Behaviour& owner);
    void StopAll();
    bool IsRunning(std::uint64_t id) const;
    std::size_t GetCount() const;

private:
    struct Entry {
        std::uint64_t id = 0;
        Routine::Handle handle;
        Ref<Behaviour> owner;
        const Behaviour* ownerRaw = nullptr;
        bool running = false;
        bool finished = false;
    };
    Entry* Find(std::uint64_t id) const;
    void Resume(Entry& e);
    void Finish(Entry& e);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries;
    std::uint64_t nextId = 0;
    int depth = 0;
};

} // namespace engine
