/*
 * Implements 4x4 matrices that multiply column vectors from the left, with the translation in
 * column 3. Element access is (row, column), while the brace constructor takes whole columns. TRS
 * builds on Rotate, and the determinant and inverse share the Minors helper. Builders that set
 * only some elements rely on a default-constructed matrix being all zeros.
 */
#include "engine/math/matrix4x4.h"

#include "engine/math/detail/rotation_matrix.h"
#include "engine/math/mathf.h"

#include <cmath>

namespace Engine {

// The index is not checked here; it must be 0 to 3, as in the three accessors that follow.
Vector4 Matrix4x4::GetColumn(int index) const noexcept {
    const Matrix4x4& m = *this;
    return {m(0, index), m(1, index), m(2, index), m(3, index)};
}

Vector4 Matrix4x4::GetRow(int index) const noexcept {
    const Matrix4x4& m = *this;
    return {m(index, 0), m(index, 1), m(index, 2), m(index, 3)};
}

void Matrix4x4::SetColumn(int index, Vector4 column) noexcept {
    Matrix4x4& m = *this;
    m(0, index) = column.x;
    m(1, index) = column.y;
    m(2, index) = column.z;
    m(3, index) = column.w;
}

void Matrix4x4::SetRow(int index, Vector4 row) noexcept {
    Matrix4x4& m = *this;
    m(index, 0) = row.x;
    m(index, 1) = row.y;
    m(index, 2) = row.z;
    m(index, 3) = row.w;
}

Vector3 Matrix4x4::GetPosition() const noexcept {
    const Matrix4x4& m = *this;
    return {m(0, 3), m(1, 3), m(2, 3)};
}

namespace {

// The 2x2 minors of the top two and bottom two rows, shared by the determinant and the inverse
// (Laplace expansion along those row pairs).
struct Minors {
    // `s` comes from rows 0 and 1, `c` from rows 2 and 3. The numbers 0 to 5 stand for the column
    // pairs 01, 02, 03, 12, 13 and 23 in both sets, and the formulas below depend on that order.
    float s0, s1, s2, s3, s4, s5;
    float c0, c1, c2, c3, c4, c5;

    explicit Minors(const Matrix4x4& a)
        : s0(a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1)),
          s1(a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2)),
          s2(a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3)),
          s3(a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2)),
          s4(a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3)),
          s5(a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3)),
          c0(a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1)),
          c1(a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2)),
          c2(a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3)),
          c3(a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2)),
          c4(a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3)),
          c5(a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3)) {}

    [[nodiscard]] float Determinant() const {
        // Each product joins a column pair with the two columns it leaves out, such as 01 with 23.
        // For a diagonal of 2, 3, 4, 5 only s0 * c5 = 6 * 20 = 120 remains.
        return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    }
};

}  // namespace

float Matrix4x4::Determinant() const noexcept {
    return Minors(*this).Determinant();
}

Matrix4x4 Matrix4x4::Inverse() const noexcept {
    const Matrix4x4& a = *this;
    const Minors n(a);
    const float determinant = n.Determinant();
    // Only an exact zero counts as singular; a nearly singular matrix goes on and yields very
    // large elements.
    if (determinant == 0.0f) {
        return {};
    }
    const float k = 1.0f / determinant;
    Matrix4x4 b;
    // The transposed cofactors times 1 / determinant. Columns 0 and 1 of the result use the `c`
    // minors, columns 2 and 3 the `s` minors. With the diagonal 2, 3, 4, 5 this element is 3 * 20
    // / 120 = 0.5, the inverse of 2.
    b(0, 0) = (a(1, 1) * n.c5 - a(1, 2) * n.c4 + a(1, 3) * n.c3) * k;
    b(0, 1) = (-a(0, 1) * n.c5 + a(0, 2) * n.c4 - a(0, 3) * n.c3) * k;
    b(0, 2) = (a(3, 1) * n.s5 - a(3, 2) * n.s4 + a(3, 3) * n.s3) * k;
    b(0, 3) = (-a(2, 1) * n.s5 + a(2, 2) * n.s4 - a(2, 3) * n.s3) * k;
    b(1, 0) = (-a(1, 0) * n.c5 + a(1, 2) * n.c2 - a(1, 3) * n.c1) * k;
    b(1, 1) = (a(0, 0) * n.c5 - a(0, 2) * n.c2 + a(0, 3) * n.c1) * k;
    b(1, 2) = (-a(3, 0) * n.s5 + a(3, 2) * n.s2 - a(3, 3) * n.s1) * k;
    b(1, 3) = (a(2, 0) * n.s5 - a(2, 2) * n.s2 + a(2, 3) * n.s1) * k;
    b(2, 0) = (a(1, 0) * n.c4 - a(1, 1) * n.c2 + a(1, 3) * n.c0) * k;
    b(2, 1) = (-a(0, 0) * n.c4 + a(0, 1) * n.c2 - a(0, 3) * n.c0) * k;
    b(2, 2) = (a(3, 0) * n.s4 - a(3, 1) * n.s2 + a(3, 3) * n.s0) * k;
    b(2, 3) = (-a(2, 0) * n.s4 + a(2, 1) * n.s2 - a(2, 3) * n.s0) * k;
    b(3, 0) = (-a(1, 0) * n.c3 + a(1, 1) * n.c1 - a(1, 2) * n.c0) * k;
    b(3, 1) = (a(0, 0) * n.c3 - a(0, 1) * n.c1 + a(0, 2) * n.c0) * k;
    b(3, 2) = (-a(3, 0) * n.s3 + a(3, 1) * n.s1 - a(3, 2) * n.s0) * k;
    b(3, 3) = (a(2, 0) * n.s3 - a(2, 1) * n.s1 + a(2, 2) * n.s0) * k;
    return b;
}

Matrix4x4 Matrix4x4::Transpose() const noexcept {
    Matrix4x4 t;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            t(column, row) = (*this)(row, column);
        }
    }
    return t;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const noexcept {
    const Matrix4x4& m = *this;
    // The fourth coordinate of the transformed point, taking its input w as 1. Dividing by it
    // applies perspective; a point that lands on w = 0 has no finite result.
    const float w = m(3, 0) * point.x + m(3, 1) * point.y + m(3, 2) * point.z + m(3, 3);
    return MultiplyPoint3x4(point) / w;
}

// Leaves out the bottom row and the division, which is enough when that row is (0, 0, 0, 1), as
// TRS makes it.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 point) const noexcept {
    const Matrix4x4& m = *this;
    return {m(0, 0) * point.x + m(0, 1) * point.y + m(0, 2) * point.z + m(0, 3),
            m(1, 0) * point.x + m(1, 1) * point.y + m(1, 2) * point.z + m(1, 3),
            m(2, 0) * point.x + m(2, 1) * point.y + m(2, 2) * point.z + m(2, 3)};
}

// Translation is left out because a direction has no place. Surface normals under uneven scale
// need the inverse transpose instead.
Vector3 Matrix4x4::MultiplyVector(Vector3 vector) const noexcept {
    const Matrix4x4& m = *this;
    return {m(0, 0) * vector.x + m(0, 1) * vector.y + m(0, 2) * vector.z,
            m(1, 0) * vector.x + m(1, 1) * vector.y + m(1, 2) * vector.z,
            m(2, 0) * vector.x + m(2, 1) * vector.y + m(2, 2) * vector.z};
}

Matrix4x4 Matrix4x4::TRS(Vector3 translation, Quaternion rotation, Vector3 scale) noexcept {
    // Scaling the columns equals multiplying by a scale matrix on the right, so a point is scaled,
    // then rotated, then moved. With no rotation, scale 2 and translation (5, 0, 0) take (1, 0, 0)
    // to (7, 0, 0).
    Matrix4x4 m = Rotate(rotation);
    for (int row = 0; row < 3; ++row) {
        m(row, 0) *= scale.x;
        m(row, 1) *= scale.y;
        m(row, 2) *= scale.z;
    }
    m(0, 3) = translation.x;
    m(1, 3) = translation.y;
    m(2, 3) = translation.z;
    return m;
}

Matrix4x4 Matrix4x4::Translate(Vector3 translation) noexcept {
    Matrix4x4 m = identity;
    m(0, 3) = translation.x;
    m(1, 3) = translation.y;
    m(2, 3) = translation.z;
    return m;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion rotation) noexcept {
    const auto [m] = detail::RotationMatrixOf(rotation);
    // Each brace group is one column, so the row index runs inside it. The quaternion must have
    // unit length, or the result is not a pure rotation.
    return {{m[0][0], m[1][0], m[2][0], 0.0f},
            {m[0][1], m[1][1], m[2][1], 0.0f},
            {m[0][2], m[1][2], m[2][2], 0.0f},
            {0.0f, 0.0f, 0.0f, 1.0f}};
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) noexcept {
    return {{scale.x, 0.0f, 0.0f, 0.0f},
            {0.0f, scale.y, 0.0f, 0.0f},
            {0.0f, 0.0f, scale.z, 0.0f},
            {0.0f, 0.0f, 0.0f, 1.0f}};
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfView, float aspect, float zNear, float zFar) noexcept {
    // The field of view is the full vertical angle in degrees; 90 gives a cotangent of about 1.
    const float cotangent = 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float deltaZ = zNear - zFar;
    Matrix4x4 m;
    m(0, 0) = cotangent / aspect;
    m(1, 1) = cotangent;
    // The view looks down -z, and depth ends up in -1 to 1. With zNear 1 and zFar 3 the two depth
    // terms are -2 and -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1. Equal planes
    // would divide by zero.
    m(2, 2) = (zFar + zNear) / deltaZ;
    m(2, 3) = 2.0f * zNear * zFar / deltaZ;
    // Copies -z into w, so the later division by w shrinks distant points.
    m(3, 2) = -1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) noexcept {
    Matrix4x4 m;
    // Each axis is scaled to a length of 2 and then shifted to be centred on 0. For left 0 and
    // right 540 the shift is -1, so x = 540 lands on 1. Opposite planes must differ.
    m(0, 0) = 2.0f / (right - left);
    m(1, 1) = 2.0f / (top - bottom);
    m(2, 2) = -2.0f / (zFar - zNear);
    m(0, 3) = -(right + left) / (right - left);
    m(1, 3) = -(top + bottom) / (top - bottom);
    m(2, 3) = -(zFar + zNear) / (zFar - zNear);
    m(3, 3) = 1.0f;
    return m;
}

Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs) noexcept {
    // A separate result keeps both operands intact while they are read. The right-hand matrix acts
    // on a vector first.
    Matrix4x4 product;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            product(row, column) = lhs(row, 0) * rhs(0, column) + lhs(row, 1) * rhs(1, column) +
                                   lhs(row, 2) * rhs(2, column) + lhs(row, 3) * rhs(3, column);
        }
    }
    return product;
}

Vector4 operator*(const Matrix4x4& lhs, Vector4 vector) noexcept {
    // Uses the given w and does not divide by the resulting one.
    return {lhs(0, 0) * vector.x + lhs(0, 1) * vector.y + lhs(0, 2) * vector.z + lhs(0, 3) * vector.w,
            lhs(1, 0) * vector.x + lhs(1, 1) * vector.y + lhs(1, 2) * vector.z + lhs(1, 3) * vector.w,
            lhs(2, 0) * vector.x + lhs(2, 1) * vector.y + lhs(2, 2) * vector.z + lhs(2, 3) * vector.w,
            lhs(3, 0) * vector.x + lhs(3, 1) * vector.y + lhs(3, 2) * vector.z + lhs(3, 3) * vector.w};
}

}  // namespace Engine
