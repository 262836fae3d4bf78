#pragma once

#include "ecs/world/system.h"
#include "engine/runtime/frame_stage.h"

#include <concepts>
#include <string>
#include <type_traits>

namespace Zelto::ZeltoEcsIntegration {

/// The steps a system class has of its own: the `Ecs::System` callbacks it overrides. The others are
/// the base's empty ones, so a pass that reaches them does nothing. Known at compile time from the
/// class (`Of<S>()`).
struct SystemSteps {
    bool awake = false;
    bool start = false;
    bool update = false;
    bool fixedUpdate = false;
    bool lateUpdate = false;
    bool onDestroy = false;

    /// The steps `S` overrides (an override in a base between `S` and `Ecs::System` counts).
    template <std::derived_from<Ecs::System> S>
    [[nodiscard]] static constexpr SystemSteps Of() noexcept {
        return {
            .awake = Overrides<decltype(&S::Awake)>(),
            .start = Overrides<decltype(&S::Start)>(),
            .update = Overrides<decltype(&S::Update)>(),
            .fixedUpdate = Overrides<decltype(&S::FixedUpdate)>(),
            .lateUpdate = Overrides<decltype(&S::LateUpdate)>(),
            .onDestroy = Overrides<decltype(&S::OnDestroy)>(),
        };
    }

    /// Every step: what a system whose class is not known may do.
    [[nodiscard]] static constexpr SystemSteps Every() noexcept {
        return {true, true, true, true, true, true};
    }

    /// Whether it has the step that the frame stage's pass runs: FixedUpdate, Update or LateUpdate
    /// (EasyLevelController::SystemStages); false in any other stage.
    [[nodiscard]] constexpr bool HasStepIn(Engine::FrameStage stage) const noexcept {
        switch (stage) {
            case Engine::FrameStage::FixedUpdate:
                return fixedUpdate;
            case Engine::FrameStage::Update:
                return update;
            case Engine::FrameStage::LateUpdate:
                return lateUpdate;
            default:
                return false;
        }
    }

    /// The steps' names in the order `Ecs::System` declares them, comma-separated ("Awake, Update"), or
    /// "none".
    [[nodiscard]] std::string ToString() const;

    friend constexpr bool operator==(const SystemSteps&, const SystemSteps&) = default;

  private:
    // `&S::Update` names the base's member, of the base's member type, unless a class on the way
    // declares its own.
    template <class Member>
    static constexpr bool Overrides() noexcept {
        return !std::is_same_v<Member, void (Ecs::System::*)()>;
    }
};

}  // namespace Zelto::ZeltoEcsIntegration
