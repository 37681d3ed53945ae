/*
 * Keeps the engine's changes in one list in creation order and advances them in the tween phase.
 * Ended changes, and those taken over by a sequence, stay listed until the end of that pass or a
 * scene unload, so counting and killing skip them.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/tween/internal/TweenState.h"

namespace engine {

TweenManager& TweenManager::Get() {
    return Engine::Current().GetSubsystem<TweenManager>();
}

void TweenManager::Add(std::shared_ptr<TweenState> state) {
    if (state) {
        tweens.push_back(std::move(state));
    }
}

int TweenManager::KillTweensOf(const Object& object, bool complete) {
    int count = 0;
    // Completions may create changes; those are not this call's business.
    const std::size_t n = tweens.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Holds its own pointer, because a completion may add a change and the growing vector
        // would invalidate a reference into it.
        const std::shared_ptr<TweenState> t = tweens[i];
        if (t->IsDone() || t->inSequence || !t->Targets(object)) {
            continue;
        }
        if (complete) {
            t->Complete();
        }
        t->killed = !t->finished;
        ++count;
    }
    return count;
}

int TweenManager::GetActiveCount() const {
    return static_cast<int>(std::count_if(tweens.begin(), tweens.end(),
                                          [](const auto& t) { return !t->IsDone() && !t->inSequence; }));
}

void TweenManager::OnPhase(Phase phase, float dt) {
    if (phase != Phase::Tween) {
        return;
    }
    // Changes created by completions during this pass start at the next one.
    const std::size_t n = tweens.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::shared_ptr<TweenState> t = tweens[i];
        // Tested at its turn, since a callback earlier in this pass may have appended the change
        // to a sequence.
        if (!t->inSequence) {
            t->Advance(dt);
        }
    }
    // Erasing waits until the loop is over, as it would shift the indices still to be visited.
    std::erase_if(tweens, [](const auto& t) { return t->IsDone() || t->inSequence; });
}

void TweenManager::OnSceneUnloaded(Scene& /*scene*/) {
    for (const auto& t : tweens) {
        // Changes working only through callbacks or on a material have no object target, so they
        // end here without their completion.
        if (!t->inSequence && !t->HasLiveObjectTarget()) {
            t->killed = true;
        }
    }
    std::erase_if(tweens, [](const auto& t) { return t->IsDone() || t->inSequence; });
}

} // namespace engine
