/*
 * Holds the 3-D vector operations that measure, interpolate, project and limit. Lengths and angles
 * come from squared magnitudes and dot products, and near-zero lengths are caught before a
 * division, so degenerate input gives zero or the unchanged vector.
 */
#include "engine/math/Vector3.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

float Vector3::Magnitude() const {
    return std::sqrt(SqrMagnitude());
}

Vector3 Vector3::Normalized() const {
    const float length = Magnitude();
    if (length <= Mathf::kNormalizeEpsilon) {
        return Zero();
    }
    return *this / length;
}

float Vector3::Distance(Vector3 a, Vector3 b) {
    return (a - b).Magnitude();
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < Mathf::kAngleEpsilon) {
        return 0.0f;
    }
    // Rounding can push the ratio of parallel vectors just past 1, where acos would return NaN.
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::kRad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    const float angle = Angle(from, to);
    // Forward to right has the cross product (0, 1, 0), so about up the result is +90. Parallel or
    // opposite vectors have no cross product to give a sign and stay positive.
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    const Vector3 difference = target - current;
    const float distance = difference.Magnitude();
    // The zero test matters for a negative maxDelta, which otherwise moves the point away from the
    // target.
    if (distance <= maxDelta || distance == 0.0f) {
        return target;
    }
    return current + difference * (maxDelta / distance);
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    const float sqrLength = onNormal.SqrMagnitude();
    if (sqrLength < Mathf::kEpsilon) {
        return Zero();
    }
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (0, 2, 0) is 8
    // / 4 = 2 times it, (0, 4, 0).
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    // A near-zero normal projects to zero, so v comes back unchanged.
    return v - Project(v, planeNormal);
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    const float sqrLength = v.SqrMagnitude();
    if (sqrLength <= maxLength * maxLength) {
        return v;
    }
    return v * (maxLength / std::sqrt(sqrLength));
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) {
    // Works per component, so the result can mix both inputs and equal neither.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vector3 Vector3::Max(Vector3 a, Vector3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

} // namespace engine
