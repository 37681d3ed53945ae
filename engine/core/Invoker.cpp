/*
 * Holds delayed method calls and delayed destroys in two lists, and RunDue works them off against
 * the frame clock, destroys before calls. Targets are held through Ref, so an entry whose target
 * is gone is dropped when its turn comes.
 */
#include "engine/core/Invoker.h"

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void Invoker::Schedule(Behaviour& target, std::string method, float due) {
    calls.push_back(Call{Ref<Behaviour>(&target), std::move(method), due});
}

void Invoker::ScheduleDestroy(Object& target, float due) {
    destroys.push_back(PendingDestroy{Ref<Object>(&target), due});
}

void Invoker::RunDue(float now) {
    if (!destroys.empty()) {
        std::vector<PendingDestroy> current;
        // Emptying the member first lets handlers schedule new destroys without disturbing the
        // list being walked.
        current.swap(destroys);
        std::vector<PendingDestroy> later;
        for (PendingDestroy& d : current) {
            if (!d.target)
                continue;
            if (now >= d.due) {
                Object::Destroy(d.target.Get());
            } else {
                later.push_back(std::move(d));
            }
        }
        later.insert(later.end(), std::make_move_iterator(destroys.begin()),
                     std::make_move_iterator(destroys.end()));
        destroys = std::move(later);
    }

    // Calls scheduled while these run (a delay of 0 included) wait for the next run.
    std::vector<Call> current;
    current.swap(calls);
    std::vector<Call> later;
    for (Call& call : current) {
        if (!call.target)
            continue; // its component is gone: the call ends with it
        if (now >= call.due) {
            TypeRegistry::InvokeMethod(*call.target, call.method);
        } else {
            later.push_back(std::move(call));
        }
    }
    // Entries not yet due go before those added during the run, which keeps scheduling order. With
    // now = 2, A due at 1 and B due at 5, A runs and schedules C, leaving B, C.
    later.insert(later.end(), std::make_move_iterator(calls.begin()), std::make_move_iterator(calls.end()));
    calls = std::move(later);
}

void Invoker::Clear() {
    calls.clear();
    destroys.clear();
}

} // namespace engine
