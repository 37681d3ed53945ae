/*
 * Runs steps in order inside one state, with `current` marking the step whose turn it is. Advance
 * feeds frame time to that step and on to its successors, while Complete jumps each remaining step
 * to its end. In both, a step that ends killed kills the sequence, and the sequence's own
 * completion waits for the last step.
 */
#include "engine/tween/internal/SequenceState.h"

#include <algorithm>

namespace engine {

bool SequenceState::IsTargetAlive() const {
    return current >= steps.size() || steps[current]->IsTargetAlive();
}

bool SequenceState::Targets(const Object& object) const {
    return std::any_of(steps.begin(), steps.end(), [&](const auto& s) { return s->Targets(object); });
}

// Steps without an object target, such as pauses, are ignored; a sequence made only of those
// returns false and so ends with its scene.
bool SequenceState::HasLiveObjectTarget() const {
    bool any = false;
    for (const auto& s : steps) {
        if (s->hasTarget) {
            if (!s->HasLiveObjectTarget()) {
                return false;
            }
            any = true;
        }
    }
    return any;
}

double SequenceState::Advance(double dt) {
    if (IsDone()) {
        return -1.0;
    }
    started = true;
    while (current < steps.size()) {
        TweenState& step = *steps[current];
        // With dt 0.5 and 0.2 s to go in this step, `left` is 0.3 and the next step gets it.
        const double left = step.Advance(dt);
        // Must come before the test of `left`, which is negative both for a killed step and for
        // one still running.
        if (step.killed) {
            killed = true;
            return -1.0;
        }
        if (left < 0.0) {
            return -1.0;
        }
        // The next step starts in the same frame with the time this one left over.
        ++current;
        dt = left;
        if (IsDone()) {
            return -1.0; // a step's completion killed the sequence
        }
    }
    // Set before the callback, so that a Kill or Complete made from inside it returns at once.
    finished = true;
    if (onComplete) {
        const auto callback = onComplete;
        callback();
    }
    return dt;
}

void SequenceState::Complete() {
    if (IsDone()) {
        return;
    }
    started = true;
    while (current < steps.size()) {
        TweenState& step = *steps[current];
        step.Complete();
        if (step.killed) {
            killed = true;
            return;
        }
        ++current;
        if (IsDone()) {
            return;
        }
    }
    finished = true;
    if (onComplete) {
        const auto callback = onComplete;
        callback();
    }
}

} // namespace engine
