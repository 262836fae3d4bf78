/*
 * Drives VibrationManager against a recording motor and checks what reaches the haptics layer. The
 * device, the stored vibration setting and the platform are put in place first, because creating
 * the manager through Instance() is what reads them and switches haptics on or off. After that,
 * its triggers are followed either to the motor's list or, with no device installed, to the log
 * and the recorded calls.
 */
#include "game/popups/vibration_manager.h"

#include "engine/core/log.h"
#include "engine/input/application.h"
#include "engine/scene/scene_object.h"
#include "engine/services/haptic_kind.h"
#include "engine/services/haptics.h"
#include "engine/services/haptics_call.h"
#include "engine/services/haptics_device.h"
#include "lib/data/data_manager.h"
#include "tests/game/support/ui_test.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::HapticKind;
using Engine::HapticsCall;

// Haptics takes ownership of the motor, but the list it writes to belongs to the fixture. The raw
// pointer must therefore stay valid for as long as the motor can be played.
class Motor final : public Engine::HapticsDevice {
  public:
    explicit Motor(bool supported, std::vector<HapticKind>* played)
        : supported_(supported), played_(played) {}
    [[nodiscard]] bool isSupported() const override { return supported_; }
    void Play(HapticKind kind) override { played_->push_back(kind); }

  private:
    bool supported_;
    std::vector<HapticKind>* played_;
};

class VibrationManagerTest : public ZeltoGame::Testing::UiTest {
  protected:
    void InstallMotor(bool supported) {
        Engine::Haptics::SetDevice(std::make_unique<Motor>(supported, &played));
    }

    std::vector<HapticKind> played;
};

// One waking: the conditions set up beforehand and whether haptics end up active. `supported` has
// no effect when `device` is false, since no motor is installed then.
struct Wake {
    const char* name;
    bool device;
    bool supported;
    bool vibrationOn;
    Engine::RuntimePlatform platform;
    bool hapticsOn;
};

TEST_F(VibrationManagerTest, WakingSwitchesHapticsOffUnlessTheyAreSupportedWantedAndNotOnAndroid) {
    const Wake cases[] = {
        {"a supported phone with vibration on", true, true, true, Engine::RuntimePlatform::IPhone, true},
        {"vibration stored off", true, true, false, Engine::RuntimePlatform::IPhone, false},
        {"unsupported device", true, false, true, Engine::RuntimePlatform::IPhone, false},
        {"no device (the desktop)", false, false, true, Engine::RuntimePlatform::Desktop, false},
        {"Android", true, true, true, Engine::RuntimePlatform::Android, false},
    };
    for (const Wake& wake : cases) {
        SCOPED_TRACE(wake.name);
        // Both hold static state that outlives a row. The row without a device relies on the motor
        // of the row before being gone.
        Engine::Haptics::ResetForTests();
        VibrationManager::ResetForTests();
        if (wake.device) {
            InstallMotor(wake.supported);
        }
        ZeltoLib::DataManagement::DataManager::SetBool(VibrationManager::VibrationOnKey, wake.vibrationOn);
        Engine::Application::SetPlatform(wake.platform);

        const Engine::Ref<VibrationManager> manager = VibrationManager::Instance();
        ASSERT_TRUE(manager);
        // Support reflects the device alone: with vibration stored off, or on Android, it is still
        // true while haptics are inactive.
        EXPECT_EQ(manager->hapticSupport, wake.device && wake.supported);
        EXPECT_EQ(Engine::Haptics::active(), wake.hapticsOn);
        EXPECT_EQ(manager->sceneObject()->name(), "VibrationManager Singleton");
        Engine::Destroy(manager->sceneObject());
        Engine::Application::ResetForTests();
    }
}

TEST_F(VibrationManagerTest, EachTriggerPlaysItsKindThroughTheHapticsPackage) {
    InstallMotor(true);
    Engine::Application::SetPlatform(Engine::RuntimePlatform::IPhone);
    const Engine::Ref<VibrationManager> manager = VibrationManager::Instance();
    manager->TriggerSelection();
    manager->TriggerSuccess();
    manager->TriggerWarning();
    manager->TriggerFailure();
    manager->TriggerLightImpact();
    manager->TriggerMediumImpact();
    manager->TriggerHeavyImpact();
    manager->TriggerRigidImpact();
    manager->TriggerSoftImpact();
    // Comparing the whole list also catches a trigger that plays twice, plays nothing or plays out
    // of turn.
    EXPECT_EQ(played, (std::vector<HapticKind>{
                          HapticKind::Selection, HapticKind::Success, HapticKind::Warning,
                          HapticKind::Failure, HapticKind::LightImpact, HapticKind::MediumImpact,
                          HapticKind::HeavyImpact, HapticKind::RigidImpact, HapticKind::SoftImpact}));
    Engine::Application::ResetForTests();
}

TEST_F(VibrationManagerTest, WithoutADeviceTheCallsGoToTheLog) {
    // The capture has to start before Instance(), because waking already logs the first of the two
    // messages.
    const Engine::LogCapture log;
    const Engine::Ref<VibrationManager> manager = VibrationManager::Instance();
    manager->TriggerHeavyImpact();
    EXPECT_EQ(log.Messages(Engine::LogLevel::Information),
              (std::vector<std::string>{"haptics (no device): switched off",
                                        "haptics (no device): play HeavyImpact"}));
    // A trigger is passed on even after waking has switched haptics off. The expected records fill
    // both values, so SetActive is listed with Selection and Play with false.
    EXPECT_EQ(Engine::Haptics::calls(),
              (std::vector<HapticsCall>{{HapticsCall::Kind::SetActive, false, HapticKind::Selection},
                                        {HapticsCall::Kind::Play, false, HapticKind::HeavyImpact}}));
}

}  // namespace
