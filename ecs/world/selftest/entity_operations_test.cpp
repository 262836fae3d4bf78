/*
 * Writes a number into every entity's component, reads all of them back, then does both again with
 * other values.
 */
#include "ecs/world/selftest/entity_operations_test.h"

#include "ecs/world/selftest/test_utils.h"

#include <string>

namespace Zelto::Ecs::Tests {

namespace {
constexpr int Entities = 1000;

// Value 7 read at position 5 gives "7,5".
std::string Message(int value, int position) {
    return std::to_string(value) + "," + std::to_string(position);
}
}  // namespace

bool EntityOperationsTest::Run() {
    World world;
    std::vector<Entity> entities = TestUtils::NewEntities(world, Entities);
    const int count = static_cast<int>(entities.size());
    for (int i = 0; i < count; ++i) {
        entities[static_cast<std::size_t>(i)].AddComponent<NumberComp1>().number = i;
    }
    // Reading starts only after all writes, so a write that hit another entity's component shows
    // up here.
    for (int i = 0; i < count; ++i) {
        const int value = entities[static_cast<std::size_t>(i)].GetComponent<NumberComp1>().number;
        Assert(value == i, Message(value, i));
    }
    for (int i = 0; i < count; ++i) {
        // With 1000 entities the values now run from 1000 down to 1; only position 500 keeps its
        // number.
        entities[static_cast<std::size_t>(i)].GetComponent<NumberComp1>().number = count - i;
    }
    for (int i = 0; i < count; ++i) {
        const int value = entities[static_cast<std::size_t>(i)].GetComponent<NumberComp1>().number;
        Assert(value == count - i, Message(value, i));
    }
    world.Destroy();
    return Passed();
}

}  // namespace Zelto::Ecs::Tests
