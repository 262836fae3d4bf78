#pragma once

#include "ecs/world/system.h"
#include "integration/system_steps.h"

#include <concepts>
#include <memory>
#include <string>
#include <typeinfo>

namespace ZeltoGame {

/// How the level schedule makes the systems of one class, and what it knows of the class without
/// making one: its name and the steps it has. Each feature declares a constant maker per system in its
/// `<feature>_feature.h` (`extern const SystemMaker HouseSystemMaker;`) and defines it beside the
/// system (`constinit const SystemMaker HouseSystemMaker = SystemMaker::Of<Systems::HouseSystem>();`),
/// so the schedule's rows name their systems without including their headers.
class SystemMaker {
  public:
    template <std::derived_from<Zelto::Ecs::System> S>
    [[nodiscard]] static constexpr SystemMaker Of() noexcept {
        return SystemMaker(typeid(S), &MakeNew<S>, Zelto::ZeltoEcsIntegration::SystemSteps::Of<S>());
    }

    /// A new system of the class.
    [[nodiscard]] std::unique_ptr<Zelto::Ecs::System> Make() const { return make_(); }
    /// The class's name without its namespaces ("HouseSystem"), as the frame profile names it.
    [[nodiscard]] std::string name() const;
    /// The steps the class overrides.
    [[nodiscard]] constexpr const Zelto::ZeltoEcsIntegration::SystemSteps& steps() const noexcept {
        return steps_;
    }

  private:
    using MakeFunction = std::unique_ptr<Zelto::Ecs::System> (*)();

    constexpr SystemMaker(const std::type_info& type, MakeFunction make,
                          Zelto::ZeltoEcsIntegration::SystemSteps steps) noexcept
        : type_(&type), make_(make), steps_(steps) {}

    template <class S>
    static std::unique_ptr<Zelto::Ecs::System> MakeNew() {
        return std::make_unique<S>();
    }

    const std::type_info* type_;
    MakeFunction make_;
    Zelto::ZeltoEcsIntegration::SystemSteps steps_;
};

}  // namespace ZeltoGame
