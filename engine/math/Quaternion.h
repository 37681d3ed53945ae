#pragma once

#include "engine/math/Vector3.h"

namespace engine {

/// A rotation. Products A * B apply B in the frame that A produces (B first, then A).
/// Euler(x, y, z) in degrees turns z about z, then x about x, then y about y: Ry * Rx * Rz.
/// A positive yaw (y) turns right, a positive pitch (x) looks down.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 deg);
    static Quaternion AngleAxis(float angleDeg, Vector3 axis);
    /// +z along forward, +y in the plane of forward and up. A zero forward gives the identity;
    /// a forward parallel to up keeps the turn about up as small as possible.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    /// The shortest arc carrying `from` onto `to`; the identity for zero inputs; a half turn about a
    /// perpendicular axis for opposite ones.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Inverse(Quaternion q);
    static float Dot(Quaternion a, Quaternion b);
    /// Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    /// Normalised linear interpolation the shorter way; fraction clamped to [0, 1].
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    /// Spherical interpolation the shorter way; fraction clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    [[nodiscard]] Quaternion Normalized() const;
    /// Euler angles (x, y, z) in degrees, each in [0, 360), the inverse of Euler().
    [[nodiscard]] Vector3 EulerAngles() const;

    Quaternion operator*(Quaternion o) const;
    Vector3 operator*(Vector3 v) const;
    constexpr bool operator==(const Quaternion&) const = default;
};

} // namespace engine
