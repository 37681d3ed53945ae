#pragma once

#include <cstdint>

#include "engine/animation/HumanBone.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

/// One target-matching request and its window of normalised time. Pure timing: the animator moves
/// its object by the fraction Advance returns.
class TargetMatching {
public:
    struct Request {
        Vector3 position;
        Quaternion rotation;
        HumanBone bone = HumanBone::Hips;
        Vector3 positionWeights = Vector3::One();
        float rotationWeight = 0.0f;
        float start = 0.0f; ///< normalised time within one loop of the state
        float end = 1.0f;
    };

    /// Accepts `request` for the current state, which has reached `normalizedTime` (loops counted).
    /// The window is this loop's, or the next loop's once this loop's has ended; a state that does
    /// not loop has only one. Replaces a pending request. False (nothing changes) for a window that
    /// is empty or already over.
    bool Begin(const Request& request, float normalizedTime, bool looping, std::uint64_t playId);

    /// After a step that took the current state from `previous` to `current`: the share of the
    /// remaining difference to close now (0 to 1; 1 in the step that reaches the window's end, which
    /// also ends the match). A different `playId` (a new state, a transition) ends the match with 0.
    float Advance(float previous, float current, std::uint64_t playId);

    void Cancel() { active = false; }
    [[nodiscard]] bool IsActive() const { return active; }
    [[nodiscard]] const Request& GetRequest() const { return request; }

private:
    Request request;
    bool active = false;
    double windowStart = 0.0;
    double windowEnd = 0.0;
    std::uint64_t playId = 0;
};

} // namespace engine
