/*
 * Plays haptics by kind and keeps the vibration setting in DataManager. The Trigger methods all go
 * through Play, which logs the call when there is no device and then hands the kind to the engine.
 */
#include "game/popups/vibration_manager.h"

#include "engine/core/log.h"
#include "engine/input/application.h"
#include "engine/services/haptics.h"
#include "lib/data/data_manager.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace {

using ZeltoLib::DataManagement::DataManager;

// Indexed by the numeric value of HapticKind, so the order must match that enum.
constexpr auto KindNames = std::to_array<std::string_view>({
    "Selection",
    "Success",
    "Warning",
    "Failure",
    "LightImpact",
    "MediumImpact",
    "HeavyImpact",
    "RigidImpact",
    "SoftImpact",
});

/// What a phone would have done, for the log of a run without a device.
void LogWithoutDevice(std::string_view call) {
    if (!Engine::Haptics::isSupported()) {
        Engine::Log::Info("haptics (no device): " + std::string(call));
    }
}

}  // namespace

bool VibrationManager::VibrationOn() {
    return DataManager::GetBool(VibrationOnKey, true);
}

void VibrationManager::SetVibrationOn(bool value) {
    // Haptics go off at once; the setting itself is only put in DataManager, and GameUISystem
    // saves it afterwards.
    if (!value) {
        SwitchHapticsOff();
    }
    DataManager::SetBool(VibrationOnKey, value);
}

void VibrationManager::OnAwake() {
    hapticSupport = Engine::Haptics::isSupported();
    // Any one of the three is enough: no support, the setting stored as off, or Android.
    if (!hapticSupport || !VibrationOn() || Engine::Application::IsAndroid()) {
        SwitchHapticsOff();
    }
}

void VibrationManager::TriggerSelection() const {
    Play(Engine::HapticKind::Selection);
}
void VibrationManager::TriggerSuccess() const {
    Play(Engine::HapticKind::Success);
}
void VibrationManager::TriggerWarning() const {
    Play(Engine::HapticKind::Warning);
}
void VibrationManager::TriggerFailure() const {
    Play(Engine::HapticKind::Failure);
}
void VibrationManager::TriggerLightImpact() const {
    Play(Engine::HapticKind::LightImpact);
}
void VibrationManager::TriggerMediumImpact() const {
    Play(Engine::HapticKind::MediumImpact);
}
void VibrationManager::TriggerHeavyImpact() const {
    Play(Engine::HapticKind::HeavyImpact);
}
void VibrationManager::TriggerRigidImpact() const {
    Play(Engine::HapticKind::RigidImpact);
}
void VibrationManager::TriggerSoftImpact() const {
    Play(Engine::HapticKind::SoftImpact);
}

void VibrationManager::Play(Engine::HapticKind kind) {
    // The name is looked up before LogWithoutDevice checks for support, so at() throws
    // std::out_of_range for a kind beyond the table on a real device too.
    LogWithoutDevice("play " + std::string(KindNames.at(static_cast<std::size_t>(kind))));
    Engine::Haptics::Play(kind);
}

void VibrationManager::SwitchHapticsOff() {
    LogWithoutDevice("switched off");
    Engine::Haptics::SetActive(false);
}
