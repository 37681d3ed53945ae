/*
 * Builds, combines and interpolates rotations held as quaternions. The factories reduce angles,
 * axes or directions to half-angle sines and cosines, and the products then chain rotations or
 * turn vectors. Interpolation first picks the nearer of the two signs that stand for the same
 * rotation, then blends and renormalises. Degenerate input, such as a zero axis or direction,
 * falls back to the identity instead of dividing by a length near zero.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr Quaternion Scaled(Quaternion q, float s) {
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}

constexpr Quaternion Sum(Quaternion a, Quaternion b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

// Negating all four components leaves the rotation unchanged; the interpolators use this to take
// the shorter way.
constexpr Quaternion Negated(Quaternion q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

// The rotation whose matrix has the given orthonormal columns.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    const float m00 = right.x, m10 = right.y, m20 = right.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch gets one component from the diagonal and divides the off-diagonal sums or
    // differences by s, four times that component. Choosing a large component keeps s well away
    // from zero. The identity basis has trace 3, so s = 4 and w = 1; a half turn about y has trace
    // -1 and takes the m11 branch, giving (0, 1, 0, 0).
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

// Degrees wrapped into [0, 360); float rounding of a value just below 360 gives 0, and -0 gives 0.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270.
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    const auto result = static_cast<float>(wrapped);
    return (result >= 360.0f || result == 0.0f) ? 0.0f : result;
}

} // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // The rightmost factor acts first, so the order of these three factors is what fixes the Euler
    // convention; EulerAngles must be changed along with it.
    return AngleAxis(yDeg, Vector3::Up()) * AngleAxis(xDeg, Vector3::Right()) *
           AngleAxis(zDeg, Vector3::Forward());
}

Quaternion Quaternion::Euler(Vector3 deg) {
    return Euler(deg.x, deg.y, deg.z);
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
    const Vector3 unit = axis.Normalized();
    if (unit == Vector3::Zero()) {
        return Identity();
    }
    // A quaternion holds half the angle: 90 degrees about up gives sine and cosine of 45 degrees,
    // about (0, 0.707, 0, 0.707).
    const float half = angleDeg * Mathf::kDeg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) {
        return Identity();
    }
    // Up cross forward gives right in this left-handed frame: (0, 1, 0) x (0, 0, 1) = (1, 0, 0).
    // Swapping the operands would mirror the basis.
    const Vector3 right = Vector3::Cross(up.Normalized(), f).Normalized();
    if (right == Vector3::Zero()) {
        // Forward along up (or no up): no yaw, just the pitch or turn that carries +z onto forward.
        return FromToRotation(Vector3::Forward(), f);
    }
    // The second cross product rebuilds up at right angles to forward, so the given up need not be
    // perpendicular. It needs no normalising, since f and right are perpendicular unit vectors.
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) {
        return Identity();
    }
    const float cosine = Vector3::Dot(a, b);
    // Near 180 degrees both the cross product and 1 + cosine vanish, so the general formula below
    // would have no usable axis.
    if (cosine < -1.0f + 1e-6f) {
        // Opposite: half a turn about the axis perpendicular to `from` that is closest to world up.
        Vector3 axis = Vector3::ProjectOnPlane(Vector3::Up(), a).Normalized();
        // When `from` itself runs along world up, its projection is zero and world right supplies
        // the axis.
        if (axis == Vector3::Zero()) {
            axis = Vector3::ProjectOnPlane(Vector3::Right(), a).Normalized();
        }
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 c = Vector3::Cross(a, b);
    // For an angle t the cross product has length 2 sin(t/2) cos(t/2) and 1 + cosine is 2
    // cos(t/2)^2, so normalising leaves the half-angle form without any trigonometric call. At 90
    // degrees, length 1 and w = 1 become 0.707 each.
    return Quaternion(c.x, c.y, c.z, 1.0f + cosine).Normalized();
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float sqrLength = Dot(q, q);
    if (sqrLength < Mathf::kEpsilon) {
        return Identity();
    }
    // Dividing the conjugate by the squared length makes this a true inverse for non-unit input
    // too; for a unit quaternion it is just the conjugate.
    const float s = 1.0f / sqrLength;
    return {-q.x * s, -q.y * s, -q.z * s, q.w * s};
}

float Quaternion::Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // From the relative rotation's half-angle by atan2: exact near 0, where acos of the dot is not.
    const Quaternion r = Inverse(a.Normalized()) * b.Normalized();
    const float sine = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    // The absolute value of w treats q and -q as one rotation, which keeps the result within 0 to
    // 180 degrees.
    return 2.0f * std::atan2(sine, std::fabs(r.w)) * Mathf::kRad2Deg;
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    // The end point is returned exactly as given, with its own sign and length; other fractions
    // yield a normalised blend.
    if (t >= 1.0f) {
        return b;
    }
    if (Dot(a, b) < 0.0f) {
        b = Negated(b);
    }
    return Sum(Scaled(a, 1.0f - t), Scaled(b, t)).Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (t >= 1.0f) {
        return b;
    }
    const Quaternion target = b;
    float cosine = Dot(a, b);
    if (cosine < 0.0f) {
        b = Negated(b);
        cosine = -cosine;
    }
    // Above this cosine the rotations are less than about 4 degrees apart, where dividing by the
    // tiny sine would lose precision and the linear blend is nearly identical. It also keeps acos
    // from seeing a value above 1.
    if (cosine > 0.9995f) {
        return Lerp(a, target, t);
    }
    const float theta = std::acos(cosine);
    const float sine = std::sin(theta);
    // The weights move the angle at a constant rate. For unit rotations 90 degrees apart theta is
    // 45 degrees, and t = 0.5 gives both weights 0.383 / 0.707 = 0.541.
    const float wa = std::sin((1.0f - t) * theta) / sine;
    const float wb = std::sin(t * theta) / sine;
    return Sum(Scaled(a, wa), Scaled(b, wb)).Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle <= maxDegreesDelta || angle == 0.0f) {
        return to;
    }
    // With 90 degrees to go and a step of 30, the fraction is 1/3. A negative step gives a
    // negative fraction, which Slerp clamps to 0, so the rotation does not move away from the
    // target.
    return Slerp(from, to, maxDegreesDelta / angle);
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    if (length <= Mathf::kNormalizeEpsilon) {
        return Identity();
    }
    return Scaled(*this, 1.0f / length);
}

Vector3 Quaternion::EulerAngles() const {
    const Quaternion q = Normalized();
    const double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    // Entries of the rotation matrix Ry * Rx * Rz (row, column).
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m20 = 2.0 * (qx * qz - qw * qy);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    // m10 and m11 are cos(pitch) times the sine and cosine of roll, so their hypotenuse is the
    // cosine of pitch, never negative. Pitch therefore lies in -90 to 90 before wrapping, and -10
    // comes back as 350.
    const double cosPitch = std::hypot(m10, m11);
    const double pitch = std::atan2(-m12, cosPitch);
    double yaw = 0.0;
    double roll = 0.0;
    if (cosPitch > 1e-4) {
        yaw = std::atan2(m02, m22);
        // The common factor cos(pitch) cancels inside each atan2, which is why it must not be
        // close to zero here.
        roll = std::atan2(m10, m11);
    } else {
        // Looking straight up or down, yaw and roll turn about the same axis: put it all in yaw.
        yaw = std::atan2(-m20, m00);
    }
    constexpr double kToDegrees = 180.0 / 3.14159265358979323846;
    return {WrapDegrees(pitch * kToDegrees), WrapDegrees(yaw * kToDegrees), WrapDegrees(roll * kToDegrees)};
}

Quaternion Quaternion::operator*(Quaternion o) const {
    // The product is not commutative and is not renormalised, so rounding error in the length
    // builds up over long chains of products.
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    const Vector3 u{x, y, z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    // Equals q * v * inverse(q) for a unit quaternion, with two cross products in place of two
    // full products; other lengths distort the result. A 90 degree yaw takes forward (0, 0, 1) to
    // t = (1.414, 0, 0) and then to right, (1, 0, 0).
    return v + t * w + Vector3::Cross(u, t);
}

} // namespace engine
