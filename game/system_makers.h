#pragma once

#include "ecs/world/system.h"
#include "game/level_schedule.h"

#include <concepts>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ZeltoGame {

/// The systems the features can make, each under its class name (the name of its LevelSchedule row).
/// Every feature adds the makers of its own systems (`Add<Feature>Systems`); LevelController makes the
/// schedule's systems from the game's set (`OfTheGame`), so no file needs every system's header.
class SystemMakers {
  public:
    /// Makes a new system of one class.
    using Make = std::unique_ptr<Zelto::Ecs::System> (*)();

    /// Adds the maker of `S` under `name`. std::logic_error when `name` has a maker already.
    template <std::derived_from<Zelto::Ecs::System> S>
    void Add(std::string name) {
        Add(std::move(name), []() -> std::unique_ptr<Zelto::Ecs::System> { return std::make_unique<S>(); });
    }
    /// Adds `make` under `name`. std::logic_error when `name` has a maker already.
    void Add(std::string name, Make make);

    /// The maker under `name`; null when no feature added one.
    [[nodiscard]] Make Find(std::string_view name) const noexcept;

    /// std::logic_error naming the first of `rows` that has no maker here: a schedule row that no
    /// feature provides is a programming error, caught when the game's types are installed.
    void CheckProvides(std::span<const LevelSchedule::Entry> rows) const;

    /// The makers of every feature's systems, gathered on first use; valid for the life of the program.
    [[nodiscard]] static const SystemMakers& OfTheGame();

  private:
    std::vector<std::pair<std::string, Make>> makers_;
};

}  // namespace ZeltoGame
