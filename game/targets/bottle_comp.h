#pragma once

namespace ZeltoGame::Components {

/// Marks a bottle target (BottleSerialized). Stored like any other record, not as a data-less tag.
struct BottleComp {};

}  // namespace ZeltoGame::Components
