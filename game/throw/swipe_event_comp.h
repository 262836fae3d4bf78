#pragma once

#include "lib/structures/vector2i.h"

namespace ZeltoGame::Components {

/// One recognised swipe, on an entity of its own (SwipeInputSystem); nothing destroys them.
struct SwipeEventComp {
    /// Vector2i::Left, Right, Up or Down.
    ZeltoLib::DataStructures::Vector2i direction;
};

}  // namespace ZeltoGame::Components
