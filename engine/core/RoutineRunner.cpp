/*
 * Runs coroutines on behalf of their owners: Start resumes a body up to its first wait, Tick
 * resumes those whose wait is over, and the Stop methods end them early. While `depth` is above
 * zero, a call further up the stack may still hold an entry or an index, so ended entries are only
 * marked; Compact removes them once depth is back at zero.
 */
#include "engine/core/RoutineRunner.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Behaviour.h"

namespace engine {

RoutineRunner::~RoutineRunner() {
    StopAll();
}

RoutineHandle RoutineRunner::Start(Behaviour& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h)
        return {};
    auto entry = std::make_unique<Entry>();
    entry->id = ++nextId;
    entry->handle = h;
    entry->owner = Ref<Behaviour>(&owner);
    entry->ownerRaw = &owner;
    h.promise().id = entry->id;
    h.promise().owner = &owner;
    Entry& e = *entry;
    entries.push_back(std::move(entry));
    // Copied before Resume, which may compact the list and free the entry when the body ends at
    // once.
    std::uint64_t id = e.id;
    Resume(e);
    return RoutineHandle{id};
}

std::uint64_t RoutineRunner::StartChild(Routine::promise_type& parent, Routine::Handle child) {
    auto* owner = static_cast<Behaviour*>(parent.owner);
    if (owner == nullptr || owner->IsDestroyed()) {
        // The handle has already been released by its Routine, so it must be destroyed here or the
        // coroutine would leak.
        child.destroy();
        return 0;
    }
    RoutineHandle handle = Start(*owner, Routine(child));
    return IsRunning(handle.id) ? handle.id : 0;
}

RoutineRunner::Entry* RoutineRunner::Find(std::uint64_t id) const {
    for (const auto& e : entries) {
        if (e->id == id && !e->finished)
            return e.get();
    }
    return nullptr;
}

bool RoutineRunner::IsRunning(std::uint64_t id) const {
    return id != 0 && Find(id) != nullptr;
}

std::size_t RoutineRunner::GetCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [](const auto& e) { return !e->finished; }));
}

void RoutineRunner::Resume(Entry& e) {
    assert(!e.running);
    e.running = true;
    // Cleared so that Finish cannot pick up a child id left from an earlier wait.
    e.handle.promise().wait = RoutineWait{};
    ++depth;
    e.handle.resume();
    --depth;
    e.running = false;
    if (e.finished || e.handle.done())
        Finish(e);
    if (depth == 0)
        Compact();
}

void RoutineRunner::Finish(Entry& e) {
    if (e.running) {
        // Stopped from inside its own body: it ends once it suspends.
        e.finished = true;
        return;
    }
    if (e.handle) {
        // Read before the destroy below, because the wait lives in the promise and goes with it.
        std::uint64_t child =
            e.handle.promise().wait.kind == RoutineWait::Kind::Routine ? e.handle.promise().wait.routine : 0;
        // The entry is detached and marked before the destroy, since destructors of the
        // coroutine's locals may call back into the runner. An awaited child is then finished too,
        // and so on down the chain.
        Routine::Handle h = e.handle;
        e.handle = nullptr;
        e.finished = true;
        h.destroy();
        if (Entry* c = child != 0 ? Find(child) : nullptr)
            Finish(*c);
    }
    e.finished = true;
}

void RoutineRunner::Compact() {
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const auto& e) { return e->finished && !e->running; }),
                  entries.end());
}

void RoutineRunner::Tick(int frame, float now) {
    // Routines started during this pass lie beyond `count` and wait for the next Tick. References
    // to entries survive growth of the vector because each entry is held by its own pointer.
    std::size_t count = entries.size();
    ++depth;
    for (std::size_t i = 0; i < count && i < entries.size(); ++i) {
        Entry& e = *entries[i];
        if (e.finished || e.running)
            continue;
        if (!e.owner) {
            Finish(e);
            continue;
        }
        const RoutineWait& w = e.handle.promise().wait;
        bool ready = false;
        switch (w.kind) {
        case RoutineWait::Kind::None:
            ready = true;
            break;
        case RoutineWait::Kind::Seconds:
            // The frame test matters for a wait of 0 seconds: begun in frame 10, it has already
            // met the clock test but resumes in frame 11 at the earliest.
            ready = frame > w.frame && now >= w.until;
            break;
        case RoutineWait::Kind::NextFrame:
            ready = frame > w.frame;
            break;
        case RoutineWait::Kind::Until:
            ready = frame > w.frame && (!w.condition || w.condition());
            break;
        case RoutineWait::Kind::Operation:
            ready = frame > w.frame && (!w.op || w.op->IsDone());
            break;
        case RoutineWait::Kind::Routine:
            ready = frame > w.frame && !IsRunning(w.routine);
            break;
        }
        // The condition may have stopped it.
        if (ready && !e.finished && e.owner)
            Resume(e);
    }
    --depth;
    if (depth == 0)
        Compact();
}

void RoutineRunner::Stop(std::uint64_t id) {
    if (Entry* e = Find(id)) {
        ++depth;
        Finish(*e);
        --depth;
        if (depth == 0)
            Compact();
    }
}

void RoutineRunner::StopOwner(const Behaviour& owner) {
    ++depth;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Entry& e = *entries[i];
        // Compares the raw address because the Ref reads empty once the owner is marked dead, and
        // its routines must still be found.
        if (!e.finished && e.ownerRaw == &owner)
            Finish(e);
    }
    --depth;
    if (depth == 0)
        Compact();
}

void RoutineRunner::StopAll() {
    ++depth;
    // The size is read again on each pass, so a routine added while others are being destroyed is
    // stopped too.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i]->finished)
            Finish(*entries[i]);
    }
    --depth;
    if (depth == 0)
        Compact();
}

} // namespace engine
