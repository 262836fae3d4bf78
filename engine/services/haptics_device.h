#pragma once

#include "engine/services/haptic_kind.h"

namespace Engine {

/// A vibration motor as Haptics drives it; a phone build installs one. The desktop has none.
class HapticsDevice {
  public:
    HapticsDevice(const HapticsDevice&) = delete;
    HapticsDevice& operator=(const HapticsDevice&) = delete;
    virtual ~HapticsDevice() = default;

    [[nodiscard]] virtual bool isSupported() const = 0;
    /// Plays one effect with the package's default options.
    virtual void Play(HapticKind kind) = 0;

  protected:
    HapticsDevice() = default;
};

}  // namespace Engine
