#pragma once

namespace ZeltoGame::Components {

/// Marks the finish trigger (FinishSerialized): the character riding into it completes the level.
/// An empty record, stored like any other.
struct FinishComp {};

}  // namespace ZeltoGame::Components
