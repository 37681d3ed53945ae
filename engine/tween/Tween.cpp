/*
 * Forwards the handle's calls to the shared TweenState, so a setting lands directly in what the
 * manager advances. An empty handle ignores setters and reports inactive, not complete and zero
 * times.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Object.h"
#include "engine/tween/internal/TweenState.h"

namespace engine {

Tween::Tween(std::shared_ptr<TweenState> state_) : state(std::move(state_)) {}

Tween& Tween::SetEase(Ease ease) {
    if (state) {
        state->ease = ease;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (state) {
        state->onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::SetTarget(Object* object) {
    if (state) {
        state->target = Ref<Object>(object);
        // The flag lets a reference that has become null read as a destroyed target rather than as
        // no target; passing null removes the tie.
        state->hasTarget = object != nullptr;
    }
    return *this;
}

bool Tween::IsActive() const {
    return state && !state->IsDone();
}

bool Tween::IsComplete() const {
    return state && state->finished;
}

void Tween::Kill(bool complete) {
    if (!state || state->IsDone()) {
        return;
    }
    if (complete) {
        state->Complete();
    }
    // Complete leaves the change unfinished when its target is gone, so it still has to be marked
    // killed here.
    state->killed = !state->finished;
}

float Tween::GetDuration() const {
    return state ? state->duration : 0.0f;
}

float Tween::GetElapsed() const {
    return state ? static_cast<float>(state->elapsed) : 0.0f;
}

} // namespace engine
