#pragma once

#include "base/assert.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace Engine {

/// A 4x4 float matrix acting on column vectors (M * v), stored column by column. Elements are read as
/// m(row, column). `Matrix4x4{}` is all zeros; the identity comes from `Matrix4x4::identity`. `==` is
/// exact.
class Matrix4x4 {
  public:
    constexpr Matrix4x4() noexcept = default;
    constexpr Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3) noexcept
        : values_{column0.x, column0.y, column0.z, column0.w, column1.x, column1.y, column1.z, column1.w,
                  column2.x, column2.y, column2.z, column2.w, column3.x, column3.y, column3.z, column3.w} {}

    static const Matrix4x4 identity;

    /// Rows and columns run from 0 to 3; other indices are a programming error.
    constexpr float& operator()(int row, int column) {
        ZELTO_ASSERT(row >= 0 && row < 4 && column >= 0 && column < 4, "matrix index out of range");
        return values_[column * 4 + row];
    }
    constexpr float operator()(int row, int column) const {
        ZELTO_ASSERT(row >= 0 && row < 4 && column >= 0 && column < 4, "matrix index out of range");
        return values_[column * 4 + row];
    }
    /// The 16 elements column by column, as OpenGL takes them.
    [[nodiscard]] constexpr const float* Data() const noexcept { return values_; }

    [[nodiscard]] Vector4 GetColumn(int index) const noexcept;
    [[nodiscard]] Vector4 GetRow(int index) const noexcept;
    void SetColumn(int index, Vector4 column) noexcept;
    void SetRow(int index, Vector4 row) noexcept;
    /// The translation part (column 3).
    [[nodiscard]] Vector3 GetPosition() const noexcept;

    /// The general inverse; the zero matrix when this matrix is singular (determinant exactly 0).
    [[nodiscard]] Matrix4x4 Inverse() const noexcept;
    [[nodiscard]] Matrix4x4 Transpose() const noexcept;
    [[nodiscard]] float Determinant() const noexcept;

    /// The point transformed with the full matrix, divided by the resulting w (a projection); w = 0
    /// gives infinities or NaN.
    [[nodiscard]] Vector3 MultiplyPoint(Vector3 point) const noexcept;
    /// The point transformed with the upper 3x4 part (rotation, scale and translation, no projection).
    [[nodiscard]] Vector3 MultiplyPoint3x4(Vector3 point) const noexcept;
    /// The direction transformed with the upper 3x3 part (no translation).
    [[nodiscard]] Vector3 MultiplyVector(Vector3 vector) const noexcept;

    /// Scale first, then rotation, then translation: TRS(t, r, s) * p == t + r * Scale(s, p).
    static Matrix4x4 TRS(Vector3 translation, Quaternion rotation, Vector3 scale) noexcept;
    static Matrix4x4 Translate(Vector3 translation) noexcept;
    static Matrix4x4 Rotate(Quaternion rotation) noexcept;
    static Matrix4x4 Scale(Vector3 scale) noexcept;
    /// An OpenGL-style projection: the view space looks down -z (a camera's view matrix flips the
    /// engine's forward z), clip depth runs from -1 at `zNear` to 1 at `zFar`. `fieldOfView` is the
    /// vertical angle in degrees, `aspect` width over height.
    static Matrix4x4 Perspective(float fieldOfView, float aspect, float zNear, float zFar) noexcept;
    /// The orthographic counterpart of Perspective, mapping the box to [-1, 1] on every axis.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) noexcept;

    friend constexpr bool operator==(const Matrix4x4&, const Matrix4x4&) noexcept = default;

  private:
    float values_[16] = {};
};

inline constexpr Matrix4x4 Matrix4x4::identity{
    {1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};

/// The matrix product: (lhs * rhs) * v == lhs * (rhs * v).
Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs) noexcept;
Vector4 operator*(const Matrix4x4& lhs, Vector4 vector) noexcept;

}  // namespace Engine
