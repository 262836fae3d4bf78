/*
 * Sets the screen's size and density, reads them back and counts the calls of a size listener. The
 * values belong to the whole program and no fixture resets them, so the tests that rely on the
 * defaults reset them first.
 */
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

TEST(Screen, TellsItsListenersOfEverySizeChange) {
    // Listeners stay for the program's life, so this one only counts while the test runs.
    static int* changes = nullptr;
    // A static initialiser runs once, so repeating the test in one process does not add a second
    // listener that would double the count.
    static const bool added = [] {
        Screen::AddSizeListener([] {
            if (changes != nullptr) {
                ++*changes;
            }
        });
        return true;
    }();
    ASSERT_TRUE(added);
    int count = 0;
    changes = &count;
    Screen::SetSize(800, 600);
    Screen::SetDpi(300.0f);
    Screen::ResetForTests();
    // The listener outlives count, so it must lose the pointer before the test returns.
    changes = nullptr;
    // One call for SetSize and one for the reset; the density change adds none.
    EXPECT_EQ(count, 2);
}

TEST(Screen, TakesAnUnknownDensity) {
    Screen::ResetForTests();
    Screen::SetDpi(0.0f);
    EXPECT_EQ(Screen::dpi(), 0.0f);
}

#ifndef NDEBUG
TEST(Screen, RefusesAnEmptySizeAndANegativeDensity) {
    Screen::ResetForTests();
    EXPECT_THROW(Screen::SetSize(0, 960), Zelto::TestSupport::AssertionFailure);
    EXPECT_THROW(Screen::SetDpi(-1.0f), Zelto::TestSupport::AssertionFailure);
    // The refused size must leave the old one in place.
    EXPECT_EQ(Screen::width(), Screen::DefaultWidth);
}
#endif

}  // namespace
