#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Behaviour;

/// Delayed calls by method name, and delayed destroys.
class Invoker {
public:
    /// Due when the frame clock >= `due`.
    void Schedule(Behaviour& target, std::string method, float due);
    void ScheduleDestroy(Object& target, float due);
    /// Runs, in scheduling order, every call that was pending when it began and is due; calls
    /// scheduled meanwhile wait for the next run. A call whose component is gone is dropped.
    void RunDue(float now);
    void Clear();
    std::size_t GetPendingCount() const { return calls.size(); }

private:
    struct Call {
        Ref<Behaviour> target;
        std::string method;
        float due = 0.0f;
    };
    struct PendingDestroy {
        Ref<Object> target;
        float due = 0.0f;
    };
    std::vector<Call> calls;
    std::vector<PendingDestroy> destroys;
};

} // namespace engine
