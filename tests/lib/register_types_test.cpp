#include "lib/register_types.h"

#include "engine/assets/type_registry.h"
#include "lib/core/character_mono.h"

#include <gtest/gtest.h>

namespace ZeltoLib {
namespace {

TEST(RegisterTypes, LetsFilesNameTheLibrarysBehaviours) {
    Engine::TypeRegistry::Install(&RegisterTypes);
    const Engine::RegisteredType* character = Engine::TypeRegistry::Find("CharacterMono");
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(*character->behaviour.type, typeid(Mono::CharacterMono));
}

}  // namespace
}  // namespace ZeltoLib
