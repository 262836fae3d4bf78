#pragma once

#include "app/headless_options.h"
#include "app/screen_taps.h"

namespace Zelto::App {

/// The taps a person makes on the level's interface, queued on `taps` at `frameTime` seconds a frame.
class InterfaceTaps {
  public:
    InterfaceTaps() = delete;

    /// Seconds a person looks at a popup that has opened before touching it (its opening and the
    /// settings switches' slides to the stored settings are over by then).
    static constexpr double LookSeconds = 0.6;
    /// Seconds after a switch was tapped: its slide ends and the setting is stored.
    static constexpr double SwitchSeconds = 0.4;
    /// Seconds after a popup was closed: play has resumed.
    static constexpr double ResumeSeconds = 0.75;

    /// Try again on the failure popup.
    static void TryAgain(ScreenTaps& taps);
    /// What `action` does: the HUD's popup button, the popup's switch, the popup itself to close it.
    static void Play(ScreenTaps& taps, ScriptAction action, double frameTime);
};

}  // namespace Zelto::App
