/*
 * Gives the math tests readable failure output and checks with a tolerance. GoogleTest finds the
 * PrintTo overloads by argument-dependent lookup, so they must stay in the namespace of the types
 * they print. Show turns the same output into a string for the failure messages built here. The
 * checks take the expression texts first and the values after them, which is the signature
 * EXPECT_PRED_FORMAT3 calls.
 */
#pragma once

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/plane.h"
#include "engine/math/quaternion.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <ostream>

// Printers, so that failures show the values got, and tolerance checks computed in double, so that
// they do not lean on the code under test.
namespace Engine {

// Nine significant digits tell two different floats apart, so values that differ in the last bit
// also print differently.
inline void PrintTo(Vector2 v, std::ostream* os) {
    *os << std::setprecision(9) << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(Vector3 v, std::ostream* os) {
    *os << std::setprecision(9) << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(Vector4 v, std::ostream* os) {
    *os << std::setprecision(9) << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(Quaternion q, std::ostream* os) {
    *os << std::setprecision(9) << "Quaternion(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(Color c, std::ostream* os) {
    *os << std::setprecision(9) << "Color(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
inline void PrintTo(const Matrix4x4& m, std::ostream* os) {
    *os << std::setprecision(9) << "[";
    // Goes row by row through m(row, column), the way a matrix is written on paper, although
    // Data() holds the elements column by column.
    for (int row = 0; row < 4; ++row) {
        *os << (row == 0 ? "" : "; ") << m(row, 0) << " " << m(row, 1) << " " << m(row, 2) << " "
            << m(row, 3);
    }
    *os << "]";
}
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << std::setprecision(9) << "Rect(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height
        << ")";
}
inline void PrintTo(const Bounds& b, std::ostream* os) {
    *os << "Bounds(center ";
    // The Vector3 overload sets the precision before it writes a number, so it need not be set
    // here.
    PrintTo(b.center, os);
    *os << ", extents ";
    PrintTo(b.extents, os);
    *os << ")";
}

}  // namespace Engine

namespace Engine::Testing {

template <typename T>
std::string Show(const T& value) {
    // Uses a PrintTo overload where there is one and GoogleTest's own fallbacks for other types.
    return ::testing::PrintToString(value);
}

/// For EXPECT_PRED_FORMAT3: every component within `tolerance`.
inline ::testing::AssertionResult VectorNear(const char* expectedText, const char* actualText, const char*,
                                             Vector3 expected, Vector3 actual, float tolerance) {
    // Widening one operand makes the subtraction run in double, so the difference is not rounded
    // to float before it is compared.
    const double dx = static_cast<double>(expected.x) - actual.x;
    const double dy = static_cast<double>(expected.y) - actual.y;
    const double dz = static_cast<double>(expected.z) - actual.z;
    // A difference equal to the tolerance passes. A NaN component makes its comparison false and
    // so fails the check.
    if (std::fabs(dx) <= tolerance && std::fabs(dy) <= tolerance && std::fabs(dz) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << actualText << " is " << Show(actual) << ", expected " << expectedText << " = " << Show(expected)
           << " within " << tolerance;
}

inline ::testing::AssertionResult Vector2Near(const char* expectedText, const char* actualText, const char*,
                                              Vector2 expected, Vector2 actual, float tolerance) {
    // Reuses the three-component check, so a failure message shows Vector3 values.
    return VectorNear(expectedText, actualText, "", Vector3(expected), Vector3(actual), tolerance);
}

/// The angle in degrees between two rotations, in double; q and -q are the same rotation.
inline double RotationAngleBetween(Quaternion a, Quaternion b) {
    // Dividing by both lengths means that the inputs need not be of unit length.
    const double lengthA =
        std::sqrt(double{a.x} * a.x + double{a.y} * a.y + double{a.z} * a.z + double{a.w} * a.w);
    const double lengthB =
        std::sqrt(double{b.x} * b.x + double{b.y} * b.y + double{b.z} * b.z + double{b.w} * b.w);
    const double dot =
        (double{a.x} * b.x + double{a.y} * b.y + double{a.z} * b.z + double{a.w} * b.w) / (lengthA * lengthB);
    // The dot product of two unit quaternions is the cosine of half the angle between them, hence
    // the factor 2. fabs makes q and -q agree, and fmin keeps a dot rounded to just above 1 within
    // the domain of acos. For the identity and a 90 degree turn the dot is about 0.7071, acos
    // gives 45 degrees, and doubling gives 90.
    return 2.0 * std::acos(std::fmin(1.0, std::fabs(dot))) * 180.0 / 3.14159265358979323846;
}

/// For EXPECT_PRED_FORMAT3: the same rotation within `degrees` (sign-blind: q and -q match).
inline ::testing::AssertionResult SameRotation(const char* expectedText, const char* actualText, const char*,
                                               Quaternion expected, Quaternion actual, double degrees) {
    const double angle = RotationAngleBetween(expected, actual);
    if (angle <= degrees) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actualText << " is " << Show(actual) << ", " << angle
                                         << " degrees away from " << expectedText << " = " << Show(expected);
}

/// For EXPECT_PRED_FORMAT3: every element within `tolerance`.
inline ::testing::AssertionResult MatrixNear(const char* expectedText, const char* actualText, const char*,
                                             const Matrix4x4& expected, const Matrix4x4& actual,
                                             float tolerance) {
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            if (std::fabs(static_cast<double>(expected(row, column)) - actual(row, column)) > tolerance) {
                // Stops at the first element that is off, in row order, and names its position;
                // the message still shows both whole matrices.
                return ::testing::AssertionFailure()
                       << actualText << " is " << Show(actual) << ", expected " << expectedText << " = "
                       << Show(expected) << " within " << tolerance << " (first off at " << row << ", "
                       << column << ")";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace Engine::Testing
