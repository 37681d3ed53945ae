#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

/// Timed changes that run one after another (Tweens::CreateSequence). Each step reads its start
/// value when its turn comes; the sequence's completion runs after the last step's.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<TweenState> state);

    /// Takes over a change that has not started yet (it no longer runs on its own).
    Sequence& Append(Tween step);
    /// A pause of `seconds`.
    Sequence& AppendInterval(float seconds);
    /// A call at this point of the sequence.
    Sequence& AppendCallback(std::function<void()> callback);
};

} // namespace engine
