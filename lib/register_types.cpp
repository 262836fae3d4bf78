/*
 * Binds three behaviour types to string names, each name being the class name without its
 * namespaces.
 */
#include "lib/register_types.h"

#include "engine/assets/type_registry.h"
#include "lib/core/character_mono.h"
#include "lib/debug/zel_debug.h"
#include "lib/ui/animated_canvas.h"

namespace ZeltoLib {

void RegisterTypes() {
    Engine::TypeRegistry::Register<Mono::CharacterMono>("CharacterMono");
    Engine::TypeRegistry::Register<DebugUtils::ZelDebug::ZeltoDebugHelper>("ZeltoDebugHelper");
    // The extra check throws ContentError for a missing Canvas, a missing container or an empty
    // closeButtons entry.
    Engine::TypeRegistry::Register<UI::AnimatedCanvas>("AnimatedCanvas",
                                                       &UI::AnimatedCanvas::CheckFileContent);
}

}  // namespace ZeltoLib
