#include "engine/tween/internal/TweenState.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Frame times add up in float steps; an end this close counts as reached, so a 0.5 s change at
// 60 frames a second ends on its 30th frame.
constexpr double kEndTolerance = 1e-5;

} // namespace

TweenState::~TweenState() = default;

bool TweenState::IsTargetAlive() const {
    if (hasTarget && !target) {
        return false;
    }
    return !hasAsset || !asset.expired();
}

bool TweenState::Targets(const Object& object) const {
    const Object* t = target.Get();
    if (t == nullptr) {
        return false;
    }
    if (t == &object) {
        return true;
    }
    const auto* component = dynamic_cast<const Component*>(t);
    return component != nullptr && &component->GetGameObject() == &object;
}

bool TweenState::HasLiveObjectTarget() const {
    return hasTarget && target && IsTargetAlive();
}

double TweenState::Advance(double dt) {
    if (IsDone()) {
        return -1.0;
    }
    if (!IsTargetAlive()) {
        killed = true;
        return -1.0;
    }
    if (!started) {
        started = true;
        if (begin) {
            begin();
        }
    }
    elapsed += std::max(0.0, dt);
    if (elapsed + kEndTolerance < duration) {
        if (apply) {
            apply(Easing::Evaluate(ease, static_cast<float>(elapsed / duration)));
        }
        return -1.0;
    }
    const double left = std::max(0.0, elapsed - duration);
    elapsed = duration;
    Complete();
    return left;
}

void TweenState::Complete() {
    if (IsDone()) {
        return;
    }
    if (!IsTargetAlive()) {
        killed = true;
        return;
    }
    if (!started) {
        started = true;
        if (begin) {
            begin();
        }
    }
    if (apply) {
        apply(1.0f);
    }
    elapsed = duration;
    finished = true;
    if (onComplete) {
        // The callback may start, kill or complete other changes, or destroy this one's target.
        const auto callback = onComplete;
        callback();
    }
}

} // namespace engine
