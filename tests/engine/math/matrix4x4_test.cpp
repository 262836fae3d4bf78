/*
 * Checks Matrix4x4 for column vectors: translation sits in column 3, storage runs column by
 * column, and the right factor of a product acts first. The TRS and inverse tests share the Poses
 * table, so a pose added there goes through both. Expected values are built a second way, by
 * quaternion and vector arithmetic or by a product of simpler matrices, and compared within a
 * tolerance, while cases with small whole numbers use EXPECT_EQ.
 */
#include "engine/math/matrix4x4.h"

#include "engine/math/quaternion.h"
#include "tests/engine/math/math_test_helpers.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::MatrixNear;
using Testing::VectorNear;

TEST(Matrix4x4, StartsAtZeroAndIsReadByRowAndColumn) {
    const Matrix4x4 zero{};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(zero(row, column), 0.0f);
            EXPECT_EQ(Matrix4x4::identity(row, column), row == column ? 1.0f : 0.0f);
        }
    }
    Matrix4x4 m = Matrix4x4::Translate(Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(m(0, 3), 1.0f);
    EXPECT_EQ(m(2, 3), 3.0f);
    EXPECT_EQ(m.GetColumn(3), Vector4(1.0f, 2.0f, 3.0f, 1.0f));
    EXPECT_EQ(m.GetRow(1), Vector4(0.0f, 1.0f, 0.0f, 2.0f));
    EXPECT_EQ(m.GetPosition(), Vector3(1.0f, 2.0f, 3.0f));
    m.SetColumn(0, Vector4(5.0f, 6.0f, 7.0f, 8.0f));
    // Both writes touch m(3, 0), so their order matters: the row comes second and replaces the
    // column's 8 with 9.
    m.SetRow(3, Vector4(9.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(m(1, 0), 6.0f);
    EXPECT_EQ(m(3, 0), 9.0f);
    // Column by column, as OpenGL takes it.
    EXPECT_EQ(m.Data()[1], 6.0f);
    // Index 12 is column 3, row 0 (3 * 4 + 0), where the x translation of 1 still stands.
    EXPECT_EQ(m.Data()[12], 1.0f);
    EXPECT_EQ(m.Transpose()(0, 1), 6.0f);
    EXPECT_EQ(m.Transpose().Transpose(), m);
}

// The three parts TRS takes; `name` goes into the trace of a failing test.
struct Pose {
    const char* name = "";
    Vector3 translation;
    Quaternion rotation;
    Vector3 scale;
};

// Keep the scale components non-zero: the inverse test computes 1 / scale. The mirrored pose has a
// negative x scale, which gives a negative determinant, -1 * 2 * 0.25 = -0.5.
const Pose Poses[] = {
    {"identity", Vector3::zero, Quaternion::identity, Vector3::one},
    {"translated", Vector3(1.0f, -2.0f, 3.0f), Quaternion::identity, Vector3::one},
    {"rotated", Vector3::zero, Quaternion::Euler(30.0f, 60.0f, 90.0f), Vector3::one},
    {"uniformly scaled", Vector3(4.0f, 5.0f, 6.0f), Quaternion::Euler(0.0f, 45.0f, 0.0f),
     Vector3(2.0f, 2.0f, 2.0f)},
    {"non-uniform", Vector3(-3.0f, 0.5f, 10.0f), Quaternion::Euler(-20.0f, 110.0f, 35.0f),
     Vector3(0.5f, 3.0f, 1.5f)},
    {"mirrored", Vector3(1.0f, 1.0f, 1.0f), Quaternion::Euler(10.0f, -70.0f, 5.0f),
     Vector3(-1.0f, 2.0f, 0.25f)},
};

TEST(Matrix4x4, TrsScalesThenRotatesThenTranslates) {
    const Vector3 points[] = {Vector3::zero, Vector3(1.0f, 2.0f, 3.0f), Vector3(-4.0f, 0.5f, 2.0f)};
    for (const Pose& pose : Poses) {
        SCOPED_TRACE(pose.name);
        const Matrix4x4 m = Matrix4x4::TRS(pose.translation, pose.rotation, pose.scale);
        EXPECT_PRED_FORMAT3(MatrixNear,
                            Matrix4x4::Translate(pose.translation) * Matrix4x4::Rotate(pose.rotation) *
                                Matrix4x4::Scale(pose.scale),
                            m, 1e-5f);
        for (const Vector3& p : points) {
            // Worked out without a matrix, so a mistake shared by the matrix functions still shows
            // up.
            const Vector3 expected = pose.translation + pose.rotation * Vector3::Scale(pose.scale, p);
            EXPECT_PRED_FORMAT3(VectorNear, expected, m.MultiplyPoint3x4(p), 1e-4f);
            // A TRS matrix has the bottom row 0, 0, 0, 1, so w is 1 and the divide changes
            // nothing.
            EXPECT_PRED_FORMAT3(VectorNear, expected, m.MultiplyPoint(p), 1e-4f);
            // Directions are scaled and rotated but not moved, so the translation is left out.
            EXPECT_PRED_FORMAT3(VectorNear, pose.rotation * Vector3::Scale(pose.scale, p),
                                m.MultiplyVector(p), 1e-4f);
        }
        // A rotation has determinant 1 and a translation adds nothing, which leaves the product of
        // the scales: 0.5 * 3 * 1.5 = 2.25 for the non-uniform pose.
        EXPECT_NEAR(m.Determinant(), pose.scale.x * pose.scale.y * pose.scale.z, 1e-4f);
    }
}

TEST(Matrix4x4, InverseUndoesRotatedAndNonUniformlyScaledTransforms) {
    const Vector3 p{0.7f, -1.3f, 2.9f};
    for (const Pose& pose : Poses) {
        SCOPED_TRACE(pose.name);
        const Matrix4x4 m = Matrix4x4::TRS(pose.translation, pose.rotation, pose.scale);
        const Matrix4x4 inverse = m.Inverse();
        EXPECT_PRED_FORMAT3(MatrixNear, Matrix4x4::identity, m * inverse, 1e-5f);
        EXPECT_PRED_FORMAT3(MatrixNear, Matrix4x4::identity, inverse * m, 1e-5f);
        // The round trip through a point also covers the translation column in use, not just
        // element by element.
        EXPECT_PRED_FORMAT3(VectorNear, p, inverse.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), 1e-4f);
        // The inverse of a TRS is the reversed product of the inverses.
        const Matrix4x4 reversed =
            Matrix4x4::Scale(Vector3(1.0f / pose.scale.x, 1.0f / pose.scale.y, 1.0f / pose.scale.z)) *
            Matrix4x4::Rotate(Quaternion::Inverse(pose.rotation)) * Matrix4x4::Translate(-pose.translation);
        EXPECT_PRED_FORMAT3(MatrixNear, reversed, inverse, 1e-4f);
    }
}

TEST(Matrix4x4, InverseHandlesProjectionsAndGivesZeroForASingularMatrix) {
    const Matrix4x4 projection = Matrix4x4::Perspective(60.0f, 16.0f / 9.0f, 0.3f, 1000.0f);
    EXPECT_PRED_FORMAT3(MatrixNear, Matrix4x4::identity, projection * projection.Inverse(), 1e-4f);
    // The view looks down negative z, so this point lies 25 units ahead, between the near plane at
    // 0.3 and the far one at 1000.
    const Vector3 viewPoint{2.0f, -1.0f, -25.0f};
    // The divide by w crowds distant depths together, so a rounding error there grows when it is
    // undone; hence the looser tolerance.
    EXPECT_PRED_FORMAT3(VectorNear, viewPoint,
                        projection.Inverse().MultiplyPoint(projection.MultiplyPoint(viewPoint)), 1e-2f);

    // Once rotated, a flattened matrix has a determinant that is zero just up to rounding, so its
    // inverse is not compared. The unrotated scale below has determinant exactly 0, for which
    // Inverse returns the zero matrix.
    const Matrix4x4 flattened =
        Matrix4x4::TRS(Vector3::one, Quaternion::Euler(10.0f, 20.0f, 30.0f), Vector3(1.0f, 0.0f, 1.0f));
    EXPECT_EQ(Matrix4x4::Scale(Vector3(1.0f, 0.0f, 1.0f)).Inverse(), Matrix4x4{});
    EXPECT_NEAR(flattened.Determinant(), 0.0f, 1e-6f);
    EXPECT_EQ(Matrix4x4{}.Inverse(), Matrix4x4{});
}

TEST(Matrix4x4, AProductAppliesTheRightFactorFirst) {
    const Matrix4x4 translate = Matrix4x4::Translate(Vector3(1.0f, 0.0f, 0.0f));
    const Matrix4x4 scale = Matrix4x4::Scale(Vector3(2.0f, 2.0f, 2.0f));
    // Scaling first takes x from 1 to 2, and the move makes it 3. With the factors swapped, x
    // moves to 2 and then doubles to 4.
    EXPECT_EQ((translate * scale).MultiplyPoint3x4(Vector3::right), Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ((scale * translate).MultiplyPoint3x4(Vector3::right), Vector3(4.0f, 0.0f, 0.0f));
    // w decides whether the translation counts: a point has w = 1 and moves, a direction has w = 0
    // and does not.
    EXPECT_EQ(translate * Vector4(1.0f, 0.0f, 0.0f, 1.0f), Vector4(2.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(translate * Vector4(1.0f, 0.0f, 0.0f, 0.0f), Vector4(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST(Matrix4x4, MultiplyPointDividesByWWhileTheOthersIgnoreTheBottomRow) {
    Matrix4x4 m = Matrix4x4::Translate(Vector3(10.0f, 20.0f, 30.0f));
    // Makes w equal to 2 for a point. MultiplyPoint gives (2 + 10) / 2 = 6 for x, MultiplyPoint3x4
    // stops at 12, and MultiplyVector leaves out the translation as well and returns 2.
    m.SetRow(3, Vector4(0.0f, 0.0f, 0.0f, 2.0f));
    const Vector3 p{2.0f, 4.0f, 6.0f};
    EXPECT_EQ(m.MultiplyPoint(p), Vector3(6.0f, 12.0f, 18.0f));
    EXPECT_EQ(m.MultiplyPoint3x4(p), Vector3(12.0f, 24.0f, 36.0f));
    EXPECT_EQ(m.MultiplyVector(p), p);
}

TEST(Matrix4x4, RotateGivesTheSameBitsAsRotatingByTheQuaternion) {
    const Quaternion rotations[] = {Quaternion::Euler(12.0f, 34.0f, 56.0f),
                                    Quaternion::AngleAxis(77.0f, Vector3(1.0f, 2.0f, 3.0f)),
                                    Quaternion::LookRotation(Vector3(-1.0f, 0.2f, -0.5f))};
    const Vector3 v{0.3f, -7.0f, 2.5f};
    for (const Quaternion& q : rotations) {
        SCOPED_TRACE(Testing::Show(q));
        // Compared without a tolerance, so the matrix and the quaternion product must do the same
        // float operations. Rewriting one formula, even into an equal one, can fail here unless
        // the other changes with it.
        EXPECT_EQ(Matrix4x4::Rotate(q).MultiplyVector(v), q * v);
    }
}

TEST(Matrix4x4, PerspectiveMapsTheFrustumOntoTheClipCube) {
    const float nearPlane = 0.5f;
    const float farPlane = 100.0f;
    const float aspect = 2.0f;
    const Matrix4x4 projection = Matrix4x4::Perspective(90.0f, aspect, nearPlane, farPlane);
    // With a 90 degree vertical field of view the top edge at depth d is at height d.
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(0.0f, 0.0f, -1.0f),
                        projection.MultiplyPoint(Vector3(0.0f, 0.0f, -nearPlane)), 1e-5f);
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(0.0f, 0.0f, 1.0f),
                        projection.MultiplyPoint(Vector3(0.0f, 0.0f, -farPlane)), 1e-4f);
    // The aspect ratio widens x: at depth 100 the top edge is at y = 100 and the right edge at x =
    // 200, and both map to 1. Depth runs from -1 at the near plane to 1 at the far plane.
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(1.0f, 1.0f, 1.0f),
                        projection.MultiplyPoint(Vector3(aspect * farPlane, farPlane, -farPlane)), 1e-4f);
    EXPECT_PRED_FORMAT3(VectorNear, Vector3(-1.0f, 1.0f, -1.0f),
                        projection.MultiplyPoint(Vector3(-aspect * nearPlane, nearPlane, -nearPlane)), 1e-5f);

    const Matrix4x4 ortho = Matrix4x4::Ortho(-4.0f, 4.0f, -2.0f, 2.0f, 1.0f, 11.0f);
    // Near and far are given as positive distances, while the points lie at negative z: -1 maps to
    // -1, -11 to 1, and -6, halfway, to 0.
    EXPECT_EQ(ortho.MultiplyPoint(Vector3(-4.0f, -2.0f, -1.0f)), Vector3(-1.0f, -1.0f, -1.0f));
    EXPECT_EQ(ortho.MultiplyPoint(Vector3(4.0f, 2.0f, -11.0f)), Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(ortho.MultiplyPoint(Vector3(0.0f, 0.0f, -6.0f)), Vector3(0.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace Engine
