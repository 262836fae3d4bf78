/*
 * Checks that the registration function makes the library's behaviours findable by name. It
 * installs the function, then looks up each name and compares the registered C++ type with the
 * expected one.
 */
#include "lib/register_types.h"

#include "engine/assets/type_registry.h"
#include "lib/core/character_mono.h"
#include "lib/debug/zel_debug.h"
#include "lib/ui/animated_canvas.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace ZeltoLib {
namespace {

TEST(RegisterTypes, LetsFilesNameTheLibrarysBehaviours) {
    Engine::TypeRegistry::Install(&RegisterTypes);
    // The type is held by reference because std::type_info cannot be copied.
    struct Case {
        const char* name;
        const std::type_info& type;
    };
    const Case cases[] = {
        {"CharacterMono", typeid(Mono::CharacterMono)},
        {"ZeltoDebugHelper", typeid(DebugUtils::ZelDebug::ZeltoDebugHelper)},
        {"AnimatedCanvas", typeid(UI::AnimatedCanvas)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Engine::RegisteredType* registered = Engine::TypeRegistry::Find(c.name);
        ASSERT_NE(registered, nullptr);
        EXPECT_EQ(*registered->behaviour.type, c.type);
    }
}

}  // namespace
}  // namespace ZeltoLib
