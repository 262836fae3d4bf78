#pragma once

#include "engine/core/reflect.h"

namespace ZeltoGame::UI {

/// A click loads the next level. An empty record stored like any other, not a tag.
struct ContinueButtonComp {
    ZELTO_REFLECT(ContinueButtonComp, (), ())
};

}  // namespace ZeltoGame::UI
