#pragma once

#include "ecs/world/selftest/test.h"
#include "ecs/world/system.h"

namespace Zelto::Ecs::Tests {

/// A system with seven filters, through two cycles of creating 1000 + 100 entities and destroying
/// 500 + 50 at random; the filters' rows and the values they read are checked after each step.
class FilterValueTest final : public Test {
  public:
    struct Comp1 {
        Comp1() = default;
        explicit Comp1(int entityIdx) : n(entityIdx + 1) {}
        int n;
    };
    struct Comp2 {
        Comp2() = default;
        explicit Comp2(int entityIdx) : n(entityIdx + 2) {}
        int n;
    };
    struct Comp3 {
        Comp3() = default;
        explicit Comp3(int entityIdx) : n(entityIdx + 3) {}
        int n;
    };
    struct Comp4 {
        Comp4() = default;
        explicit Comp4(int entityIdx) : n(entityIdx + 4) {}
        int n;
    };
    struct Comp5 {
        Comp5() = default;
        explicit Comp5(int entityIdx) : n(entityIdx + 5) {}
        int n;
    };
    /// Stored like any record; no entity ever gets it.
    struct Comp6 {};

    /// Walks each of its filters once per update with an empty body.
    class TestSystem final : public System {
      public:
        Injected<Filter<Comp1>> compFilter1{this};
        Injected<Filter<Comp1, Comp2>> compFilter2{this};
        Injected<Filter<Comp1, Comp2, Comp3>> compFilter3{this};
        Injected<Filter<Comp1, Comp2, Comp3, Comp4>> compFilter4{this};
        Injected<Filter<Comp1>::Exclude<Comp5>> compFilter1Exclude5{this};
        Injected<Filter<Comp5>> compFilter5{this};
        Injected<Filter<Comp6>> compFilter6EmptyFilter{this};

        void Update() override;
    };

    /// Adds Comp1 to Comp4 with n = the entity's idx + 1 to + 4.
    static void AddComps1To4(Entity entity);
    /// Adds Comp5 with n = the entity's idx + 5.
    static void AddComp5(Entity entity);

    bool Run() override;
    [[nodiscard]] const char* name() const override { return "FilterValueTest"; }

  private:
    void CheckRows(TestSystem& system, const std::vector<Entity>& main, const std::vector<Entity>& withComp5,
                   const char* when);
};

}  // namespace Zelto::Ecs::Tests
