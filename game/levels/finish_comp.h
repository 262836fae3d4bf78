#pragma once

#include "engine/core/reflect.h"

namespace ZeltoGame::Components {

/// Marks the finish trigger (FinishSerialized): the character riding into it completes the level.
/// An empty record, stored like any other.
struct FinishComp {
    ZELTO_REFLECT(FinishComp, (), ())
};

}  // namespace ZeltoGame::Components
