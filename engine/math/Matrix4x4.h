#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Column-major 4x4 matrix for column vectors: m[column * 4 + row]. Left-handed world.
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 s);
    /// Translation * rotation * scale.
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    /// View-to-clip for a left-handed view looking along +z; clip depth in [-1, 1] (-1 at zNear).
    /// OpenGL-ready as it is: its clip space is left-handed too, so the renderer needs no z flip.
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float zNear, float zFar);
    /// World-to-view for an eye at `position` with `rotation` (view looks along +z).
    static Matrix4x4 LookFrom(Vector3 position, Quaternion rotation);

    [[nodiscard]] float At(int row, int column) const { return m[column * 4 + row]; }
    float& At(int row, int column) { return m[column * 4 + row]; }
    /// General inverse; the identity for a singular matrix.
    [[nodiscard]] Matrix4x4 Inverse() const;
    [[nodiscard]] Matrix4x4 Transpose() const;
    [[nodiscard]] Vector3 MultiplyPoint(Vector3 p) const; ///< with perspective divide
    [[nodiscard]] Vector3 MultiplyPoint3x4(Vector3 p) const;
    [[nodiscard]] Vector3 MultiplyVector(Vector3 v) const;

    Matrix4x4 operator*(const Matrix4x4& o) const;
};

} // namespace engine
