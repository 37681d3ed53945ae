/*
 * Works out, step by step, what share of the rest of a match to apply inside a window of a state's
 * normalised time.
 */
#include "engine/animation/TargetMatching.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool TargetMatching::Begin(const Request& newRequest, float normalizedTime, bool looping,
                           std::uint64_t statePlayId) {
    // Written as negated comparisons so that NaN is refused too.
    if (!(newRequest.start >= 0.0f) || !(newRequest.end > newRequest.start)) {
        return false;
    }
    const double now = static_cast<double>(normalizedTime);
    // Looping at 2.8 with a window of 0.2 to 0.5: in loop 2 it ended at 2.5, already past, so the
    // window becomes 3.2 to 3.5.
    double loop = looping ? std::floor(now) : 0.0;
    if (now >= loop + static_cast<double>(newRequest.end)) {
        if (!looping) {
            return false;
        }
        loop += 1.0;
    }
    request = newRequest;
    active = true;
    windowStart = loop + static_cast<double>(newRequest.start);
    windowEnd = loop + static_cast<double>(newRequest.end);
    playId = statePlayId;
    return true;
}

float TargetMatching::Advance(float previous, float current, std::uint64_t statePlayId) {
    if (!active) {
        return 0.0f;
    }
    if (statePlayId != playId) {
        active = false;
        return 0.0f;
    }
    const double to = static_cast<double>(current);
    if (to <= windowStart) {
        return 0.0f;
    }
    // Spread what is left evenly over what is left of the window.
    const double from = std::max(static_cast<double>(previous), windowStart);
    if (to >= windowEnd || from >= windowEnd) {
        active = false;
        return 1.0f;
    }
    // With a window of 0.2 to 0.6, a step from 0.3 to 0.4 returns 0.1 / 0.3 and the next, to 0.5,
    // returns 0.1 / 0.2.
    return static_cast<float>(std::clamp((to - from) / (windowEnd - from), 0.0, 1.0));
}

} // namespace engine
