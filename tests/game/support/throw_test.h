#pragma once

#include "ecs/world/entity.h"
#include "engine/core/ref.h"
#include "engine/input/input_feed.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/ride/player_comp.h"
#include "game/throw/input_command_system.h"
#include "game/throw/throw_input_comp.h"
#include "game/throw/trajectory_mono.h"
#include "tests/game/support/game_test.h"

namespace ZeltoGame::Testing {

/// Tests that aim and throw through the level's HUD joystick (dynamic, over the whole screen, radius
/// 100): a touch at TouchPoint, a drag by a screen offset, a release.
class ThrowTest : public GameTest {
  protected:
    /// Off every widget, clear of the pause button.
    static constexpr Engine::Vector2 TouchPoint{400, 300};

    void BeginDrag() {
        Engine::InputFeed::PointerDown(TouchPoint);
        driver_.RunFrame();
    }
    /// The finger moved to TouchPoint + `offset` (pixels; 100 is the joystick's rim).
    void DragTo(Engine::Vector2 offset) {
        Engine::InputFeed::PointerMove(TouchPoint + offset);
        driver_.RunFrame();
    }
    void Release(Engine::Vector2 offset) {
        Engine::InputFeed::PointerUp(TouchPoint + offset);
        driver_.RunFrame();
    }

    [[nodiscard]] static Systems::InputCommandSystem& Aiming() {
        return LevelSystem<Systems::InputCommandSystem>();
    }
    [[nodiscard]] static Components::PlayerComp& Player() {
        return EntityOf("/Character").GetComponent<Components::PlayerComp>();
    }
    /// The aim of the touch in progress.
    [[nodiscard]] static Components::ThrowInputComp& Aim() {
        return Aiming().inputEntity.GetComponent<Components::ThrowInputComp>();
    }
    [[nodiscard]] static const Mono::TrajectoryMono& Preview() { return *Aiming().pointTrajectory; }
    [[nodiscard]] static Engine::Vector3 EndMarkerPosition() { return Preview().lastChild->position(); }
    [[nodiscard]] static bool EndMarkerShown() { return Preview().lastChild->sceneObject()->activeSelf(); }
    /// The preview's dots shown: its direct children that are active, the end marker left out.
    [[nodiscard]] static int DotsShown() {
        const Engine::Ref<Engine::Transform> root = Preview().transform();
        int shown = 0;
        for (int k = 0; k < root->childCount(); ++k) {
            const Engine::Ref<Engine::Transform> child = root->GetChild(k);
            shown += child != Preview().lastChild && child->sceneObject()->activeSelf() ? 1 : 0;
        }
        return shown;
    }
    [[nodiscard]] static Engine::Vector3 ThrowStart() { return Player().newspaperStartTransform->position(); }
};

}  // namespace ZeltoGame::Testing
