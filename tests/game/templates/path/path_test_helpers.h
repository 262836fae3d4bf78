/*
 * Lets path tests compare walkers with a tolerance and print them readably when they differ.
 */
#pragma once

#include "game/templates/path/path_walker.h"
#include "tests/engine/math/math_test_helpers.h"

#include <gtest/gtest.h>

#include <ostream>

namespace ZeltoGame::Templates::Path {

// GoogleTest finds this through the argument's namespace, so it stands beside the walker's type
// and not in Testing below.
inline void PrintTo(const PathWalker& w, std::ostream* os) {
    *os << "{" << w.currentIdx << ", " << w.currentDistanceToIdx << ", "
        << ::testing::PrintToString(w.currentPosition) << "}";
}

namespace Testing {

/// For EXPECT_PRED_FORMAT3: the same index, distance and position each within `tolerance`.
inline ::testing::AssertionResult WalkerNear(const char* expectedText, const char* actualText, const char*,
                                             const PathWalker& expected, const PathWalker& actual,
                                             float tolerance) {
    // The index has no tolerance: the end of one segment and the start of the next are the same
    // position but count as different walkers. A NaN distance or position fails, because its
    // comparison is false.
    if (expected.currentIdx == actual.currentIdx &&
        std::abs(expected.currentDistanceToIdx - actual.currentDistanceToIdx) <= tolerance &&
        (expected.currentPosition - actual.currentPosition).Magnitude() <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << actualText << " is " << ::testing::PrintToString(actual) << ", expected " << expectedText
           << " = " << ::testing::PrintToString(expected);
}

}  // namespace Testing
}  // namespace ZeltoGame::Templates::Path
