#pragma once

#include "engine/core/reflect.h"

namespace ZeltoGame::Components {

/// Marks a bottle target (BottleSerialized). Stored like any other record, not as a data-less tag.
struct BottleComp {
    ZELTO_REFLECT(BottleComp, (), ())
};

}  // namespace ZeltoGame::Components
