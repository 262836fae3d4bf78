#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/filter.h"
#include "ecs/world/injected.h"
#include "ecs/world/system.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game/ride/player_comp.h"
#include "game/shared/level_settings.h"
#include "game/shared/level_state.h"
#include "game/shared/template_references.h"
#include "game/throw/joystick_input_comp.h"
#include "game/throw/throw_input_comp.h"
#include "game/throw/trajectory_mono.h"
#include "integration/components/animator_comp.h"

#include <vector>

namespace ZeltoGame::Systems {

/// Turns the joystick drag into a throw. A touch start makes a short-lived input entity and plays
/// "Grab"; every held frame keeps a newspaper in the character's hand, turns the joystick direction
/// into an aim, samples the arc with sphere casts against the layer "Default" and shows it on the
/// preview (dots and end marker); the lift plays "Throw", lets go of the newspaper and gives it a
/// FreeThrowComp with the last held frame's arc. Once the level is over it hides the preview and
/// switches itself off (a newspaper in the hand stays there). Reads the joystick of row 0 and the
/// character of row 0; both must exist while it runs.
class InputCommandSystem final : public Zelto::Ecs::System {
  public:
    Zelto::Ecs::Injected<Zelto::Ecs::Filter<Components::JoystickInputComp>> joystickInputFilter{this};
    Zelto::Ecs::Injected<
        Zelto::Ecs::Filter<Components::PlayerComp, Zelto::ZeltoEcsIntegration::Components::AnimatorComp>>
        playerFilter{this};
    /// Injected with the others; no step reads it.
    Zelto::Ecs::Injected<SharedData::TemplateReferences> templateReferences{this};
    Zelto::Ecs::Injected<SharedData::LevelState> levelState{this};
    /// Injected with the others; no step reads it.
    Zelto::Ecs::Injected<SharedData::LevelSettings> levelSettings{this};
    /// The preview, made from the character's template when the system wakes.
    Engine::Ref<Mono::TrajectoryMono> pointTrajectory;
    /// The input entity of the current touch; after a release, the handle of the destroyed one.
    Zelto::Ecs::Entity inputEntity = Zelto::Ecs::Entity::Null;
    /// The preview points of the current frame, refilled by every sampling pass; the touch's
    /// ThrowInputComp borrows it.
    std::vector<Engine::Vector3> trajectoryPositionList;
    /// Carried; no step reads or writes them.
    bool isPause = false;
    float currentSpeed = 0.0f;

    /// The aim of a joystick direction, in world axes (z forward along the level, x sideways):
    /// forward factor a = ceil((d.y + 1) * 0.5 * 100) / 100, sideways factor b = ceil(d.x * 100) / 100
    /// (both toward positive infinity, so a slight pull left gives b = 0 and a slight push right
    /// 0.01), then (Lerp(MinXDistance, MaxXDistance, a) * b, 0, Lerp(MinZDistance, MaxZDistance, a)).
    [[nodiscard]] static Engine::Vector3 AimVector(Engine::Vector2 inputDirection) noexcept;

    /// Makes the preview from the character's template, at the template's pose, with every dot hidden.
    void Awake() override;
    void Update() override;

  private:
    /// Steps of the aim per unit of joystick direction.
    static constexpr float InputSensitivity = 100.0f;

    /// A newspaper from the character's template, in the hand at its origin.
    void InitiateNewspaper();
    /// One sampling pass of the arc, the arc fitted to the points found, and the preview shown.
    void RenderLine(const Components::PlayerComp& playerComp, Components::ThrowInputComp& throwInputComp);
    /// Hands the newspaper in the hand to the flight.
    void StartFreeThrow(const Components::PlayerComp& playerComp) const;
};

}  // namespace ZeltoGame::Systems
