#include "engine/anim/name_hash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Engine {
namespace {

// Generated constants hold hashes computed at compile time.
constexpr std::int32_t GrabHash = NameHash("Grab");
static_assert(GrabHash == 566679647);

TEST(NameHashTest, IsThirtyTwoBitFnv1aReadAsSigned) {
    struct Case {
        const char* name;
        std::int32_t hash;
    };
    const Case cases[] = {
        {"", -2128831035},  // the offset basis 0x811C9DC5
        {"a", -468965076},  // 0xE40C292C, the published test vector
        {"Throw", 540272591},      {"OpenDoor02", 695115639},
        {"New State", 1284764532},  // blanks are part of the name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NameHash(c.name), c.hash);
        EXPECT_EQ(NameHash(std::string(c.name)), c.hash);
    }
}

TEST(NameHashTest, TellsNamesThatDifferInCaseOrOneLetterApart) {
    EXPECT_NE(NameHash("Grab"), NameHash("grab"));
    EXPECT_NE(NameHash("OpenDoor"), NameHash("OpenDoor02"));
}

}  // namespace
}  // namespace Engine
