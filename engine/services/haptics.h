#pragma once

#include "engine/services/haptic_kind.h"
#include "engine/services/haptics_call.h"
#include "engine/services/haptics_device.h"

#include <memory>
#include <vector>

namespace Engine {

/// The haptics package as the game sees it: a supported test, an on/off switch (on at start) and the
/// effects. Effects reach the installed device only while haptics are on and the device supports
/// them. Without a device, as on the desktop, haptics are unsupported. Every call is kept in calls(),
/// so tests and the desktop can see what the game asked for.
class Haptics {
  public:
    [[nodiscard]] static bool isSupported();
    [[nodiscard]] static bool active() noexcept;
    static void SetActive(bool active);
    static void Play(HapticKind kind);

    /// Every SetActive and Play since start-up (or the last reset), in order.
    [[nodiscard]] static const std::vector<HapticsCall>& calls() noexcept;

    /// Installs the device (a phone build's, or a test's); null: none.
    static void SetDevice(std::unique_ptr<HapticsDevice> device);

    /// No device, switched on, no calls kept.
    static void ResetForTests();
};

}  // namespace Engine
