#pragma once

namespace ZeltoGame::Components {

/// A hit house, as a record of its own; the game adds and reads it nowhere (a house's hit is its
/// PointerComp::isHit).
struct HouseHitComp {};

}  // namespace ZeltoGame::Components
