#pragma once

#include <memory>
#include <vector>

#include "engine/tween/internal/TweenState.h"

namespace engine {

/// Steps that run one after another; each reads its start value when its turn comes. A step whose
/// target is destroyed ends the whole sequence silently.
class SequenceState : public TweenState {
public:
    bool IsTargetAlive() const override;
    bool Targets(const Object& object) const override;
    bool HasLiveObjectTarget() const override;
    double Advance(double dt) override;
    void Complete() override;

    std::vector<std::shared_ptr<TweenState>> steps;
    std::size_t current = 0;
};

} // namespace engine
