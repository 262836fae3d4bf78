#pragma once

#include "ecs/world/filter.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "game/popups/button_clicked_comp.h"
#include "game/popups/continue_button_comp.h"
#include "game/popups/level_no_comp.h"
#include "game/popups/popup_button_comp.h"
#include "game/popups/popup_comp.h"
#include "game/popups/restart_button_comp.h"
#include "game/popups/rich_text_ui_comp.h"
#include "game/popups/sound_toggle_comp.h"
#include "game/popups/toggle_anim_comp.h"
#include "game/popups/toggle_changed_comp.h"
#include "game/popups/toggle_comp.h"
#include "game/popups/vibration_toggle_comp.h"
#include "integration/components/animator_comp.h"

#include <cstdint>
#include <string_view>

namespace ZeltoGame::UI {

/// Acts on the level's clicks: restart and continue move between levels, popup buttons open popups
/// that pause play (the gameplay group and the physics simulation) while any is open, a click on an
/// open popup closes it and play resumes half a second after the last one closed; toggles slide and
/// store the sound and vibration settings; the level label shows the level counter. Second in the
/// level's schedule, in the group that popups never switch off.
class GameUISystem final : public Zelto::Ecs::System {
  public:
    /// Played on a popup's entities other than its root when it opens.
    static constexpr std::string_view OpenAnim = "Open";
    /// Played on a popup's root when it closes.
    static constexpr std::string_view CloseAnim = "Close";
    /// Seconds: the delay of the resume after the last popup closed, and a closed root's remaining life.
    static constexpr float CloseAnimDuration = 0.5f;
    /// Seconds a closed popup's other entities live on.
    static constexpr float ChildLifeTime = 0.45f;
    /// Seconds of a toggle's knob slide.
    static constexpr float ToggleSlideDuration = 0.15f;
    /// The stored key of the sound setting.
    static constexpr const char* SoundOnKey = "SoundOn";

    template <class... T>
    using Filter = Zelto::Ecs::Injected<Zelto::Ecs::Filter<T...>>;

    Filter<RestartButtonComp, ButtonClickedComp> restartButtonClickedFilter{this};
    Filter<PopupButtonComp, ButtonClickedComp> openPopupButtonClickedFilter{this};
    Filter<ContinueButtonComp, ButtonClickedComp> continueButtonClickedFilter{this};
    Filter<PopupComp, Zelto::ZeltoEcsIntegration::Components::AnimatorComp, ButtonClickedComp>
        closePopupFilter{this};
    Filter<ToggleComp, ButtonClickedComp> toggleClickedFilter{this};
    Filter<ToggleComp, ToggleAnimComp> toggleAnimFilter{this};
    Filter<ToggleChangedComp> toggleChangedEventFilter{this};
    Filter<SoundToggleComp, ToggleChangedComp> soundChangedFilter{this};
    Filter<VibrationToggleComp, ToggleChangedComp> vibrationChangedFilter{this};
    Filter<VibrationToggleComp, ToggleComp> vibrationToggleFilter{this};
    Filter<SoundToggleComp, ToggleComp> soundToggleFilter{this};
    Filter<LevelNoComp, RichTextUIComp> levelNoFilter{this};
    /// Popups opened through popup buttons and not closed yet.
    std::int32_t popupCounter = 0;

    /// The stored sound setting, true when missing (the default is then recorded in memory). Shown by
    /// the toggles and read by nothing else.
    [[nodiscard]] static bool SoundOn();
    /// Stores the sound setting in memory; the caller saves.
    static void SetSoundOn(bool value);

    /// Writes the level counter into the level labels, and slides the toggles bound with the level to
    /// the stored settings (they start enabled whatever is stored).
    void Awake() override;
    /// Restart, continue, open, close, toggle clicks, then the toggles' changes and slides.
    void Update() override;

    /// Clicks every toggle that disagrees with its stored setting, so that it slides into place.
    void UpdateSettingUI() const;
    /// Stores the changes toggles reported last frame, then moves the sliding knobs.
    void HandleToggles() const;

  private:
    void OpenPopups();
    void ClosePopups();
    void ClickToggles() const;
    /// Play resumes only when no popup has been opened since the last one closed.
    void Resume();
};

}  // namespace ZeltoGame::UI
