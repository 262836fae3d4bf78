#pragma once

#include "game/system_maker.h"

#include <span>

namespace ZeltoGame {

/// The frame schedule of a level: the systems LevelController registers, in run order, each with its
/// group bits. One row per system, named by its maker; a row's place is the system's place in every
/// step (the first row runs first).
class LevelSchedule {
  public:
    struct Row {
        /// Declared by the system's feature (`<feature>_feature.h`), defined beside the system.
        const SystemMaker& maker;
        /// LevelController::GenericSystemGroup or LevelController::GameSystemGroup.
        int groupFlags;
    };

    LevelSchedule() = delete;

    /// The rows, in run order; valid for the life of the program.
    [[nodiscard]] static std::span<const Row> Rows() noexcept;
};

}  // namespace ZeltoGame
