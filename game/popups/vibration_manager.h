#pragma once

#include "engine/core/reflect.h"
#include "engine/services/haptic_kind.h"
#include "lib/core/scene_singleton.h"
#include "lib/core/scene_singleton_attribute.h"

/// The vibration setting and a small wrapper over the haptics package: one instance, made at boot on
/// a new object ("VibrationManager Singleton") that survives scene loads. Nothing in the game plays a
/// haptic; the play operations stand ready. Without a haptics device (the desktop) every call is also
/// written to the log at information level, so a run shows what a phone would have felt.
class VibrationManager final : public ZeltoLib::Core::SceneSingleton<VibrationManager> {
  public:
    /// The stored key of the setting.
    static constexpr const char* VibrationOnKey = "vibration_on";

    static ZeltoLib::Core::SceneSingletonAttribute SingletonAttribute() {
        return {ZeltoLib::Core::SceneSingletonAttribute::Type::CreateOnNewSceneObject, false, ""};
    }

    /// The haptics package's supported test, taken at wake-up; nothing reads it.
    bool hapticSupport = false;
    ZELTO_REFLECT(VibrationManager, (), (hapticSupport))

    /// The stored setting, true when missing (the default is then recorded in memory).
    [[nodiscard]] static bool VibrationOn();
    /// Stores the setting in memory (the caller saves); false first switches haptics off, true leaves
    /// the package as it is.
    static void SetVibrationOn(bool value);

    void TriggerSelection() const;
    void TriggerSuccess() const;
    void TriggerWarning() const;
    void TriggerFailure() const;
    void TriggerLightImpact() const;
    void TriggerMediumImpact() const;
    void TriggerHeavyImpact() const;
    void TriggerRigidImpact() const;
    void TriggerSoftImpact() const;

  protected:
    /// Switches haptics off when the device does not support them, the setting is off, or the game
    /// runs on Android.
    void OnAwake() override;

  private:
    static void Play(Engine::HapticKind kind);
    static void SwitchHapticsOff();
};
