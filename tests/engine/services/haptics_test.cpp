/*
 * Checks the haptics service with and without a playing device. The fixture installs the services
 * module, after which calls go through the static Haptics interface; a fake device passed to
 * SetDevice writes what reaches it into a vector owned by the test. Device, on/off switch and call
 * log are shared static state, so the last test changes them and then expects ResetForTests to
 * restore the defaults.
 */
#include "engine/services/haptics.h"

#include "engine/runtime/frame_loop.h"
#include "engine/services/services_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Kind = HapticsCall::Kind;

/// A supported device that notes what it played.
class FakeDevice final : public HapticsDevice {
  public:
    explicit FakeDevice(std::vector<HapticKind>& played) : played_(played) {}
    [[nodiscard]] bool isSupported() const override { return true; }
    void Play(HapticKind kind) override { played_.push_back(kind); }

  private:
    // The vector belongs to the test and must outlive the device, which SetDevice hands over to
    // the service.
    std::vector<HapticKind>& played_;
};

class HapticsTest : public ::testing::Test {
  protected:
    HapticsTest() { InstallModule<ServicesModule>(); }
};

TEST_F(HapticsTest, IsUnsupportedOnTheDesktopAndKeepsEveryCall) {
    EXPECT_FALSE(Haptics::isSupported());
    EXPECT_TRUE(Haptics::active());
    Haptics::SetActive(false);
    Haptics::Play(HapticKind::SoftImpact);
    EXPECT_FALSE(Haptics::active());
    // A SetActive entry has no kind of its own and is expected to carry Selection in that place.
    EXPECT_THAT(Haptics::calls(), ElementsAre(HapticsCall{Kind::SetActive, false, HapticKind::Selection},
                                              HapticsCall{Kind::Play, false, HapticKind::SoftImpact}));
    EXPECT_EQ(static_cast<int>(HapticKind::SoftImpact), 8);
}

TEST_F(HapticsTest, PlaysOnASupportedDeviceOnlyWhileSwitchedOn) {
    std::vector<HapticKind> played;
    Haptics::SetDevice(std::make_unique<FakeDevice>(played));
    EXPECT_TRUE(Haptics::isSupported());
    Haptics::Play(HapticKind::Success);
    Haptics::SetActive(false);
    Haptics::Play(HapticKind::Failure);
    // Switching on again does not replay Failure, which was dropped while off.
    Haptics::SetActive(true);
    Haptics::Play(HapticKind::HeavyImpact);
    EXPECT_THAT(played, ElementsAre(HapticKind::Success, HapticKind::HeavyImpact));
}

TEST_F(HapticsTest, StartsAgainWithTheEngineReset) {
    std::vector<HapticKind> played;
    Haptics::SetDevice(std::make_unique<FakeDevice>(played));
    Haptics::SetActive(false);
    ResetForTests();
    EXPECT_FALSE(Haptics::isSupported());
    EXPECT_TRUE(Haptics::active());
    EXPECT_THAT(Haptics::calls(), IsEmpty());
}

}  // namespace
}  // namespace Engine
