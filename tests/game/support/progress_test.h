#pragma once

#include "ecs/world/entity.h"
#include "engine/math/vector3.h"
#include "game/progress/character_progress_slider_ui_comp.h"
#include "game/progress/player_ui_system.h"
#include "game/progress/ui_changer.h"
#include "game/ride/movement_comp.h"
#include "game/ride/player_comp.h"
#include "tests/game/support/throw_test.h"

#include <array>
#include <cstddef>

namespace ZeltoGame::Testing {

/// Tests of the progress on the riding fixture level: three player templates (orders 0 to 2, riding at
/// 8, 10 and 12), the HUD's progress slider with a colour pair per order, and the feedback text.
class ProgressTest : public ThrowTest {
  protected:
    /// The speed of each order's template, which tells the templates apart.
    static constexpr std::array<float, 3> TemplateSpeeds{8.0f, 10.0f, 12.0f};
    static constexpr Engine::Vector3 HitPoint{1.0f, 2.0f, 20.0f};

    void SetUp() override { Load("scenes/level"); }

    [[nodiscard]] static Systems::PlayerUISystem& Ui() { return LevelSystem<Systems::PlayerUISystem>(); }
    [[nodiscard]] static Zelto::Ecs::Entity Character() { return Ui().playerFilter->GetEntity(0); }
    [[nodiscard]] static Components::PlayerComp& CurrentPlayer() { return Ui().playerFilter->Get1(0); }
    [[nodiscard]] static float CharacterSpeed() {
        return Character().GetComponent<Components::MovementComp>().speed;
    }
    [[nodiscard]] static const Components::UI::CharacterProgressSliderUiComp& Slider() {
        return Ui().sliderFilter->Get1(0);
    }
    [[nodiscard]] static float SliderValue() { return Slider().slider->value; }
    /// The order whose colour pair the bar shows; -1 for none.
    [[nodiscard]] static int ColourOrder() {
        const auto& slider = Slider();
        for (std::size_t i = 0; i < slider.sliderBackgroundColor.size(); ++i) {
            if (slider.backgroundImage->color == slider.sliderBackgroundColor[i] &&
                slider.fillImage->color == slider.sliderFillColor[i]) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    [[nodiscard]] static int PendingChanges() { return Ui().changeUiFilter->NumberOfEntities(); }

    /// Puts the character's progress at `progress`, as if it had got there riding the vehicle of that
    /// progress.
    static void StandAt(float progress) {
        CurrentPlayer().progress = progress;
        CurrentPlayer().currentOrder = Systems::PlayerUISystem::VehicleOrder(progress);
    }
    static void ChangeBy(float point, Engine::Vector3 at = HitPoint) {
        SharedData::UIChanger::ChangeUI(World(), CurrentPlayer(), point, at);
    }
    /// Runs frames until no change is pending; the frames it took (fails beyond 200).
    int PlayChanges() {
        int frames = 0;
        while (PendingChanges() > 0 && frames < 200) {
            driver_.RunFrame();
            ++frames;
        }
        EXPECT_LT(frames, 200) << "changes are still pending";
        return frames;
    }
};

}  // namespace ZeltoGame::Testing
