#include "lib/register_types.h"

#include "engine/assets/type_registry.h"
#include "lib/core/character_mono.h"

namespace ZeltoLib {

void RegisterTypes() {
    Engine::TypeRegistry::Register<Mono::CharacterMono>("CharacterMono");
}

}  // namespace ZeltoLib
