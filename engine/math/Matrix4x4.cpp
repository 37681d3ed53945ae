/*
 * Builds and applies 4x4 transforms for column vectors: translation sits in column 3, and in a
 * product the right-hand matrix acts first. The builders start from a default matrix, which is the
 * identity, and overwrite only the elements that differ. TRS places an object in its parent space,
 * LookFrom goes the other way into a viewer's space, and the two projections map view space to
 * clip space with +z pointing forward.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    Matrix4x4 r;
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    return r;
}

// Expects a unit quaternion and does not normalise it; another length would distort the result. A
// quarter turn about y (y = w = 0.7071) gives At(0, 2) = 1 and At(2, 0) = -1, so +z turns to +x.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    Matrix4x4 r;
    r.At(0, 0) = 1.0f - 2.0f * (y * y + z * z);
    r.At(0, 1) = 2.0f * (x * y - w * z);
    r.At(0, 2) = 2.0f * (x * z + w * y);
    r.At(1, 0) = 2.0f * (x * y + w * z);
    r.At(1, 1) = 1.0f - 2.0f * (x * x + z * z);
    r.At(1, 2) = 2.0f * (y * z - w * x);
    r.At(2, 0) = 2.0f * (x * z - w * y);
    r.At(2, 1) = 2.0f * (y * z + w * x);
    r.At(2, 2) = 1.0f - 2.0f * (x * x + y * y);
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r;
    r.At(0, 0) = s.x;
    r.At(1, 1) = s.y;
    r.At(2, 2) = s.z;
    return r;
}

// Equals Translate(t) * Rotate(r) * Scale(s) without the two full products: a point is scaled
// first, then rotated, then moved.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    Matrix4x4 result = Rotate(r);
    for (int column = 0; column < 3; ++column) {
        const float factor = column == 0 ? s.x : (column == 1 ? s.y : s.z);
        for (int row = 0; row < 3; ++row) {
            // Scaling before rotating multiplies whole columns of the rotation. Multiplying rows
            // instead would scale along the parent's axes.
            result.At(row, column) *= factor;
        }
    }
    result.At(0, 3) = t.x;
    result.At(1, 3) = t.y;
    result.At(2, 3) = t.z;
    return result;
}

// Maps depth zNear to -1 and zFar to 1 after the division by w. With planes 1 and 3 the depth row
// is 2z - 3: z = 1 gives -1 / 1 = -1 and z = 3 gives 3 / 3 = 1. The planes must differ and aspect
// must not be zero.
Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
    // The cotangent of half the vertical angle: 90 degrees gives 1, and a narrower view gives a
    // larger factor, which magnifies.
    const float f = 1.0f / std::tan(fovYDeg * Mathf::kDeg2Rad * 0.5f);
    const float depth = zFar - zNear;
    Matrix4x4 r;
    r.At(0, 0) = f / aspect;
    r.At(1, 1) = f;
    r.At(2, 2) = (zFar + zNear) / depth;
    r.At(2, 3) = -2.0f * zFar * zNear / depth;
    // Copies the view-space z into w, so that MultiplyPoint's division shrinks distant points. The
    // identity's 1 in the corner has to be cleared, or w would be z + 1.
    r.At(3, 2) = 1.0f;
    r.At(3, 3) = 0.0f;
    return r;
}

// Maps the box linearly onto [-1, 1] on each axis and leaves w at 1. For left 0 and right 4 the
// factor is 0.5 and the offset -1, so x = 0 lands on -1 and x = 4 on 1. Opposite sides must
// differ, as each extent is a divisor.
Matrix4x4 Matrix4x4::Orthographic(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r;
    r.At(0, 0) = 2.0f / (right - left);
    r.At(1, 1) = 2.0f / (top - bottom);
    r.At(2, 2) = 2.0f / (zFar - zNear);
    r.At(0, 3) = -(right + left) / (right - left);
    r.At(1, 3) = -(top + bottom) / (top - bottom);
    r.At(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::LookFrom(Vector3 position, Quaternion rotation) {
    // The inverse of a rigid pose: transposed rotation, then the position carried back through it.
    const Matrix4x4 turn = Rotate(rotation.Normalized()).Transpose();
    Matrix4x4 r = turn;
    // The offset must be turned as well, because the rotation is applied before the translation. A
    // viewer at (0, 0, 5) without a turn gets (0, 0, -5), which puts its own position at the
    // origin.
    const Vector3 back = turn.MultiplyVector(-position);
    r.At(0, 3) = back.x;
    r.At(1, 3) = back.y;
    r.At(2, 3) = back.z;
    r.At(3, 0) = 0.0f;
    r.At(3, 1) = 0.0f;
    r.At(3, 2) = 0.0f;
    return r;
}

// General inverse by cofactors: inv receives the transposed cofactor matrix, which is then divided
// by the determinant. It makes no assumption about the bottom row, so projections can be inverted
// too. The flat indices work for row or column storage alike, since the inverse of a transpose is
// the transpose of the inverse.
Matrix4x4 Matrix4x4::Inverse() const {
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];

    // Expands along the first four stored elements, reusing cofactors already computed above.
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 r;
    // The finite test also catches overflow and NaN input. Scale({0, 1, 1}) has determinant 0 and
    // so yields the identity; callers get no other sign that there was no inverse.
    if (det == 0.0f || !std::isfinite(det)) {
        return r; // singular: the identity, so a degenerate scale never spreads NaNs
    }
    const float s = 1.0f / det;
    for (int i = 0; i < 16; ++i) {
        r.m[i] = inv[i] * s;
    }
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            r.At(row, column) = At(column, row);
        }
    }
    return r;
}

// The full transform with the division by w, needed for projections. Under a 90-degree Perspective
// with aspect 1, a point with x = 2 and z = 4 has w = 4 and lands at x = 0.5.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector3 v = MultiplyPoint3x4(p);
    const float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
    // A point in the viewer's plane has no finite projection; it comes back undivided.
    if (w == 0.0f) {
        return v;
    }
    return v / w;
}

// Ignores the bottom row, so it matches MultiplyPoint only where that row is (0, 0, 0, 1), as TRS
// and LookFrom leave it.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

// Leaves out column 3, so directions are rotated and scaled but never moved.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z,
            At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

// (A * B) applied to a point runs B first, so a parent's matrix goes on the left of its child's.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += At(row, k) * o.At(k, column);
            }
            r.At(row, column) = sum;
        }
    }
    return r;
}

} // namespace engine
