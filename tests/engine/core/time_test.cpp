/*
 * Checks that the two step lengths in Time accept only finite values above zero; a refused value
 * throws and leaves the earlier setting in place. Both settings are global, so they are reset
 * before each test.
 */
#include "engine/core/time.h"

#include "tests/support/test_resets.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace Engine {
namespace {

const bool registered = Zelto::TestSupport::ResetBeforeEachTest([] { Time::ResetForTests(); });

TEST(Time, StepLengthsMustBeFiniteAndAboveZero) {
    const float refused[] = {0.0f, -0.02f, std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()};
    for (const float seconds : refused) {
        SCOPED_TRACE(seconds);
        EXPECT_THROW(Time::SetFixedDeltaTime(seconds), std::invalid_argument);
        EXPECT_THROW(Time::SetMaximumDeltaTime(seconds), std::invalid_argument);
        // Still the defaults, 0.02 and 1/3, after each refusal: a setter must check before it
        // stores.
        EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
        EXPECT_EQ(Time::maximumDeltaTime(), 1.0f / 3.0f);
    }
    Time::SetFixedDeltaTime(0.01f);
    Time::SetMaximumDeltaTime(0.5f);
    EXPECT_EQ(Time::fixedDeltaTime(), 0.01f);
    EXPECT_EQ(Time::maximumDeltaTime(), 0.5f);
}

}  // namespace
}  // namespace Engine
