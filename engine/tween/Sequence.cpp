/*
 * Builds a chain by handing each change's shared state to a SequenceState, which advances it in
 * place of the manager. Pauses and callbacks go through the same Append: they are bare states with
 * only a duration or only a completion.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/internal/SequenceState.h"

namespace engine {

Sequence::Sequence(std::shared_ptr<TweenState> state_) : Tween(std::move(state_)) {}

Sequence& Sequence::Append(Tween step) {
    auto* sequence = dynamic_cast<SequenceState*>(state.get());
    const std::shared_ptr<TweenState>& s = step.GetState();
    if (sequence == nullptr || s == nullptr) {
        return *this;
    }
    // A started step has already read its start value, and a sequence inside itself would recurse
    // without end.
    if (s->started || s->inSequence || s->IsDone() || s.get() == sequence) {
        Log::Error("A timed change that has started or belongs to a sequence cannot be appended");
        return *this;
    }
    // The manager skips and then drops flagged states; without the flag the step would advance
    // twice a frame.
    s->inSequence = true;
    sequence->steps.push_back(s);
    sequence->duration += s->duration;
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto pause = std::make_shared<TweenState>();
    // NaN, infinite and negative pauses become zero-length ones, which pass the whole frame time
    // on.
    pause->duration = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    return Append(Tween(std::move(pause)));
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    auto call = std::make_shared<TweenState>();
    call->onComplete = std::move(callback);
    return Append(Tween(std::move(call)));
}

} // namespace engine
