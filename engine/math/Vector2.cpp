/*
 * Holds the 2-D vector operations that need a square root or a clamped fraction; those that divide
 * by a length handle zero length first.
 */
#include "engine/math/Vector2.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

float Vector2::Magnitude() const {
    return std::sqrt(SqrMagnitude());
}

Vector2 Vector2::Normalized() const {
    const float length = Magnitude();
    if (length <= Mathf::kNormalizeEpsilon) {
        return Zero();
    }
    return *this / length;
}

float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).Magnitude();
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    const float sqrLength = v.SqrMagnitude();
    // Comparing squares spares the square root for short vectors and keeps zero vectors away from
    // the division. maxLength is expected to be non-negative.
    if (sqrLength <= maxLength * maxLength) {
        return v;
    }
    return v * (maxLength / std::sqrt(sqrLength));
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    t = Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
    const Vector2 difference = target - current;
    const float distance = difference.Magnitude();
    // Returning the target itself avoids overshoot and rounding drift; the zero test prevents 0 /
    // 0 when maxDelta is negative.
    if (distance <= maxDelta || distance == 0.0f) {
        return target;
    }
    return current + difference * (maxDelta / distance);
}

} // namespace engine
