#pragma once

#include "ecs/world/filter.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "game/progress/change_ui_comp.h"
#include "game/progress/character_progress_slider_ui_comp.h"
#include "game/progress/feedback_text_comp.h"
#include "game/progress/text_move_comp.h"
#include "game/ride/player_comp.h"
#include "game/shared/level_state.h"
#include "game/shared/template_references.h"
#include "game/throw/joystick_input_comp.h"
#include "integration/components/animator_comp.h"
#include "integration/components/transform_comp.h"

#include <string_view>

namespace ZeltoGame::Systems {

/// Shows the progress: plays the queued slider changes one after another, in the order they were
/// made, each over its 0.5 s, and swaps the character for the template of its new vehicle order when a
/// change finds the order changed (with a particle burst over it); lets the floating texts rise and
/// fade for their second. At level start it shows the authored progress and replaces the authored
/// character by the template of its order. Once the level is over it plays nothing more.
///
/// Needs one character (PlayerComp with an animator), one progress slider and one joystick.
class PlayerUISystem final : public Zelto::Ecs::System {
  public:
    Zelto::Ecs::Injected<
        Zelto::Ecs::Filter<Components::PlayerComp, Zelto::ZeltoEcsIntegration::Components::TransformComp,
                           Zelto::ZeltoEcsIntegration::Components::AnimatorComp>>
        playerFilter{this};
    Zelto::Ecs::Injected<Zelto::Ecs::Filter<Components::JoystickInputComp>> joystickInputFilter{this};
    Zelto::Ecs::Injected<Zelto::Ecs::Filter<Components::UI::ChangeUiComp>> changeUiFilter{this};
    Zelto::Ecs::Injected<Zelto::Ecs::Filter<Components::UI::FeedbackTextComp,
                                            Zelto::ZeltoEcsIntegration::Components::TransformComp,
                                            Components::UI::TextMoveComp>>
        textMoveFilter{this};
    Zelto::Ecs::Injected<Zelto::Ecs::Filter<Components::UI::CharacterProgressSliderUiComp>> sliderFilter{
        this};
    /// Injected with the others; no step reads it.
    Zelto::Ecs::Injected<Zelto::Ecs::Filter<Components::UI::FeedbackTextComp,
                                            Zelto::ZeltoEcsIntegration::Components::TransformComp>>
        textFilter{this};
    Zelto::Ecs::Injected<SharedData::TemplateReferences> templateReferences{this};
    Zelto::Ecs::Injected<SharedData::LevelState> levelState{this};

    /// Played again on the new character when the player is aiming during a swap.
    static constexpr std::string_view _grabState = "Grab";

    /// How far above the character the vehicle burst shows, its scale and its life in seconds.
    static constexpr float BurstHeight = 2.0f;
    static constexpr float BurstScale = 3.0f;
    static constexpr float BurstLifetime = 3.0f;
    /// How far a floating text rises over its timer, and its alpha at the end.
    static constexpr float TextRise = 3.0f;
    static constexpr float TextEndAlpha = 0.25f;

    /// The vehicle order of a progress: max(0, FloorToInt(progress - Constants::SliderDelta)), so 0 to
    /// 1 ride order 0, 1.5 and 2 order 1, 2.5 and 3 order 2.
    [[nodiscard]] static int VehicleOrder(float progress) noexcept;

    /// Shows the authored progress on the slider in the colours of its order and replaces the authored
    /// character by the template of that order (also order 0).
    void Awake() override;
    void Update() override;

  private:
    /// Plays the oldest queued change for one frame.
    void HandleSlider();
    void HandleMovingText() const;
    /// Replaces the character by a copy of the player template of `order` at its pose, keeping its
    /// progress and its place on the road; nothing for an order without a template.
    void CreateNewPlayer(int order);
    /// The vehicle burst over the character.
    void ShowVehicleBurst() const;
};

}  // namespace ZeltoGame::Systems
