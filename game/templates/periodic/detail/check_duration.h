#pragma once

namespace ZeltoGame::Templates::PeriodicMovement::detail {

/// The scene loader's check of a periodic authoring behaviour's cycle: longer than 0 s (a timer of
/// 0 s has no normalized time, so the first pose would be NaN). Engine::ContentError otherwise.
void CheckDuration(float duration);

}  // namespace ZeltoGame::Templates::PeriodicMovement::detail
