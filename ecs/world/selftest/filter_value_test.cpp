/*
 * Drives one system's injected filters through entity creation and destruction. The two entity
 * lists kept by Run mirror what should be alive, and CheckRows holds the filters' row counts,
 * component values and entities against them. A failed check is logged and the run goes on.
 */
#include "ecs/world/selftest/filter_value_test.h"

#include "ecs/world/selftest/test_utils.h"
#include "ecs/world/system_manager.h"

#include <memory>
#include <string>
#include <unordered_set>

namespace Zelto::Ecs::Tests {

namespace {

// The amounts apply per cycle and the lists carry over, so the main list goes 1000, 500, 1500,
// 1000 and the Comp5 list 100, 50, 150, 100.
constexpr int Cycles = 2;
constexpr int MainEntities = 1000;
constexpr int Comp5Entities = 100;
constexpr int MainDestroyed = 500;
constexpr int Comp5Destroyed = 50;

template <class F>
void WalkWithoutBody(F& filter) {
    for (int i : filter) {
        (void)i;
    }
}

}  // namespace

void FilterValueTest::TestSystem::Update() {
    WalkWithoutBody(*compFilter1);
    WalkWithoutBody(*compFilter1Exclude5);
    WalkWithoutBody(*compFilter2);
    WalkWithoutBody(*compFilter3);
    WalkWithoutBody(*compFilter4);
    WalkWithoutBody(*compFilter5);
    WalkWithoutBody(*compFilter6EmptyFilter);
}

// Each component gets a different offset, so a value read from the wrong column is noticed: idx 7
// gives 8, 9, 10 and 11.
void FilterValueTest::AddComps1To4(Entity entity) {
    entity.AddComponent<Comp1>().n = entity.idx + 1;
    entity.AddComponent<Comp2>().n = entity.idx + 2;
    entity.AddComponent<Comp3>().n = entity.idx + 3;
    entity.AddComponent<Comp4>().n = entity.idx + 4;
}

void FilterValueTest::AddComp5(Entity entity) {
    entity.AddComponent<Comp5>().n = entity.idx + 5;
}

bool FilterValueTest::Run() {
    World world;
    SystemManager manager(world);
    TestSystem& system = manager.AddSystem(std::make_unique<TestSystem>(), 0);
    // Fills the system's injected filter fields, so it has to come before CheckRows or Update
    // dereferences them.
    manager.Awake();
    Assert(world.filters().size() == 7, "the seven filters exist before the first entity");

    std::vector<Entity> main;
    std::vector<Entity> withComp5;
    for (int cycle = 0; cycle < Cycles; ++cycle) {
        TestUtils::AddNewEntities(world, main, MainEntities, AddComps1To4);
        TestUtils::AddNewEntities(world, withComp5, Comp5Entities, AddComp5);
        CheckRows(system, main, withComp5, "after creation");
        for (const Entity& e : main) {
            (void)e;
        }
        manager.Update();
        // Destroyed entities leave the list as well, so its size stays the row count to expect.
        TestUtils::DestroyRandomEntity(main, MainDestroyed);
        TestUtils::DestroyRandomEntity(withComp5, Comp5Destroyed);
        CheckRows(system, main, withComp5, "after destruction");
        manager.Update();
    }
    world.Destroy();
    return Passed();
}

void FilterValueTest::CheckRows(TestSystem& system, const std::vector<Entity>& main,
                                const std::vector<Entity>& withComp5, const char* when) {
    const int mainCount = static_cast<int>(main.size());
    const int comp5Count = static_cast<int>(withComp5.size());
    // Captures by reference, which is fine because it is only called inside this function.
    auto expectRows = [&](const Filter<>& filter, int expected, const char* name) {
        Assert(filter.NumberOfEntities() == expected, std::string(name) + " " + when + ": " +
                                                          std::to_string(filter.NumberOfEntities()) +
                                                          " rows, " + std::to_string(expected) + " expected");
    };
    // Main entities carry Comp1 to Comp4 and no Comp5, so the four nested filters and the one
    // excluding Comp5 all expect the full main list.
    expectRows(*system.compFilter1, mainCount, "compFilter1");
    expectRows(*system.compFilter2, mainCount, "compFilter2");
    expectRows(*system.compFilter3, mainCount, "compFilter3");
    expectRows(*system.compFilter4, mainCount, "compFilter4");
    expectRows(*system.compFilter1Exclude5, mainCount, "compFilter1Exclude5");
    expectRows(*system.compFilter5, comp5Count, "compFilter5");
    expectRows(*system.compFilter6EmptyFilter, 0, "compFilter6EmptyFilter");

    Filter<Comp1, Comp2, Comp3, Comp4>& all = *system.compFilter4;
    for (int i = 0; i < all.NumberOfEntities(); ++i) {
        // The expected values follow from the row's own entity, so the check does not depend on
        // row order.
        const int idx = all.GetEntity(i).idx;
        Assert(all.Get1(i).n == idx + 1 && all.Get2(i).n == idx + 2 && all.Get3(i).n == idx + 3 &&
                   all.Get4(i).n == idx + 4,
               "compFilter4 row " + std::to_string(i) + " reads values of another entity than " +
                   std::to_string(idx));
    }
    Filter<Comp5>& fives = *system.compFilter5;
    for (int i = 0; i < fives.NumberOfEntities(); ++i) {
        Assert(fives.Get1(i).n == fives.GetEntity(i).idx + 5, "compFilter5 row " + std::to_string(i));
    }
    // Each row strikes its entity off the set, so a foreign entity and a repeated one both make
    // erase return 0. Together with the equal row count above, this shows that the filter holds
    // exactly the main list.
    std::unordered_set<Entity> expected(main.begin(), main.end());
    Filter<Comp1>::Exclude<Comp5>& excluding = *system.compFilter1Exclude5;
    for (int i = 0; i < excluding.NumberOfEntities(); ++i) {
        Assert(expected.erase(excluding.GetEntity(i)) == 1,
               "compFilter1Exclude5 holds " + excluding.GetEntity(i).ToString() + ", not of the main list");
    }
}

}  // namespace Zelto::Ecs::Tests
