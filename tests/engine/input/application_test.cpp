/*
 * Sets each platform in turn and reads back whether it counts as mobile and as Android.
 */
#include "engine/input/application.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Application, ReportsTheDesktopUntilAnotherPlatformIsSet) {
    struct Case {
        RuntimePlatform platform;
        bool mobile;
        bool android;
    };
    const Case cases[] = {
        {RuntimePlatform::Desktop, false, false},
        {RuntimePlatform::Android, true, true},
        {RuntimePlatform::IPhone, true, false},
    };
    // The platform is shared by the whole program, so the test resets it first, not to depend on
    // earlier tests, and again at the end, to leave later ones the desktop.
    Application::ResetForTests();
    EXPECT_EQ(Application::platform(), RuntimePlatform::Desktop);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        Application::SetPlatform(c.platform);
        EXPECT_EQ(Application::IsMobilePlatform(), c.mobile);
        EXPECT_EQ(Application::IsAndroid(), c.android);
    }
    Application::ResetForTests();
    EXPECT_FALSE(Application::IsMobilePlatform());
}

}  // namespace
}  // namespace Engine
