#include "engine/input/screen.h"

#include "tests/support/assertion_failure.h"

#include <gtest/gtest.h>

namespace {

using Engine::Screen;

TEST(Screen, StartsAtThePortraitDefaultsAndResetsToThem) {
    Screen::ResetForTests();
    EXPECT_EQ(Screen::width(), Screen::DefaultWidth);
    EXPECT_EQ(Screen::height(), Screen::DefaultHeight);
    EXPECT_FLOAT_EQ(Screen::dpi(), Screen::DefaultDpi);

    Screen::SetSize(1080, 1920);
    Screen::SetDpi(440.0f);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_FLOAT_EQ(Screen::dpi(), 440.0f);

    Screen::ResetForTests();
    EXPECT_EQ(Screen::width(), Screen::DefaultWidth);
    EXPECT_FLOAT_EQ(Screen::dpi(), Screen::DefaultDpi);
}

#ifndef NDEBUG
TEST(Screen, RefusesAnEmptySizeAndANonPositiveDensity) {
    Screen::ResetForTests();
    EXPECT_THROW(Screen::SetSize(0, 960), Zelto::TestSupport::AssertionFailure);
    EXPECT_THROW(Screen::SetDpi(0.0f), Zelto::TestSupport::AssertionFailure);
    EXPECT_EQ(Screen::width(), Screen::DefaultWidth);
}
#endif

}  // namespace
