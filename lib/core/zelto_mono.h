#pragma once

#include "engine/scene/behaviour.h"

namespace ZeltoLib::Mono {

/// The base of the framework's authoring behaviours; it adds nothing and is never made on its own.
class ZeltoMono : public Engine::Behaviour {
  protected:
    ZeltoMono() = default;
};

}  // namespace ZeltoLib::Mono
