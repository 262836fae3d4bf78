#pragma once

#include <span>
#include <string_view>

namespace ZeltoGame {

/// The frame schedule of a level: the systems LevelController registers, in run order, each with
/// its group bits. One row per system; a system joins the schedule by its row, at the place its
/// `order` gives it, and its feature makes it under the row's name (SystemMakers).
class LevelSchedule {
  public:
    struct Entry {
        /// The system's place in the level's full schedule, 1 to 24; rows are in this order.
        int order;
        /// The system's class name.
        std::string_view name;
        /// LevelController::GenericSystemGroup or LevelController::GameSystemGroup.
        int groupFlags;
    };

    LevelSchedule() = delete;

    /// The rows, in run order; valid for the life of the program.
    [[nodiscard]] static std::span<const Entry> Entries() noexcept;
};

}  // namespace ZeltoGame
