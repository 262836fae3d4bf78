/*
 * Checks how a filter mask matches an entity's component bits and how the filter map finds filters
 * by component type or by filter type. A mask collects included and excluded pool indices, and the
 * map lists a registered filter under those indices. Where a test needs real filters, a world
 * makes them; two tests then use a separate map, so that its lists can be inspected on their own.
 */
#include "ecs/world/filter_map.h"

#include "ecs/errors.h"
#include "ecs/world/world.h"

#include <gtest/gtest.h>

#include <typeindex>

namespace Zelto::Ecs {
namespace {

struct P {
    int v;
};
struct Q {
    int v;
};
struct R {
    int v;
};

TEST(FilterMask, CompatibilityNeedsEveryIncludedTypeAndNoExcludedOne) {
    const int p = ComponentPoolIdx<P>::PoolIdx();
    const int q = ComponentPoolIdx<Q>::PoolIdx();
    const int r = ComponentPoolIdx<R>::PoolIdx();
    struct Case {
        const char* name;
        std::vector<int> entity;
        bool none, includesPQ, includesPExcludesR, includesAndExcludesP;
    };
    // The four flags follow the order of the masks below. An entity with P, Q and R passes the
    // first two, fails the third because R is excluded, and fails the last, which no entity can
    // pass: it demands P and rejects P.
    const Case cases[] = {
        {"no components", {}, true, false, false, false}, {"P only", {p}, true, false, true, false},
        {"P and Q", {p, q}, true, true, true, false},     {"P, Q and R", {p, q, r}, true, true, false, false},
        {"R only", {r}, true, false, false, false},
    };
    FilterMask none;
    FilterMask includesPQ;
    includesPQ.Include<P>().Include<Q>();
    FilterMask includesPExcludesR;
    includesPExcludesR.Include<P>().Exclude<R>();
    FilterMask includesAndExcludesP;
    includesAndExcludesP.Include<P>().Exclude<P>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BitSet mask;
        mask.SetBit(100);  // a long entity mask: words beyond the filter's are never an obstacle
        mask.ClearBit(100);
        for (int bit : c.entity) {
            mask.SetBit(bit);
        }
        EXPECT_EQ(none.CompareCompMask(&mask), c.none);
        EXPECT_EQ(includesPQ.CompareCompMask(&mask), c.includesPQ);
        EXPECT_EQ(includesPExcludesR.CompareCompMask(&mask), c.includesPExcludesR);
        EXPECT_EQ(includesAndExcludesP.CompareCompMask(&mask), c.includesAndExcludesP);
    }
    EXPECT_THROW((void)includesPQ.CompareCompMask(nullptr), ArgumentNullError);
}

TEST(FilterMask, IncludeAndExcludeChainInOrder) {
    // No other test names these two local types, so the index comparison further down depends on
    // the order in which this test uses them.
    struct First {
        int v;
    };
    struct Second {
        int v;
    };
    FilterMask mask;
    EXPECT_EQ(&mask.Include<First>(), &mask);
    EXPECT_EQ(&mask.Exclude<Second>(), &mask);
    mask.Include<Second>();
    EXPECT_LT(ComponentPoolIdx<First>::PoolIdx(), ComponentPoolIdx<Second>::PoolIdx());
    EXPECT_EQ(mask.includedCompPoolIdxList,
              (std::vector<int>{ComponentPoolIdx<First>::PoolIdx(), ComponentPoolIdx<Second>::PoolIdx()}));
}

TEST(FilterMap, ListsFiltersPerTypeInRegistrationOrder) {
    World world;
    auto& f0 = world.GetFilter<Filter<P>>();
    auto& f1 = world.GetFilter<Filter<P>::Exclude<Q>>();
    auto& f2 = world.GetFilter<Filter<R, P>>();
    FilterMap map;
    map.AddFilter(f0);
    map.AddFilter(f1);
    map.AddFilter(f2);
    // Filter<R, P> is listed under P as well, though P is its second type.
    EXPECT_EQ(map.GetFiltersIncluded(ComponentPoolIdx<P>::PoolIdx()), (FilterMap::FilterList{&f0, &f1, &f2}));
    EXPECT_EQ(map.GetFiltersExcluded(ComponentPoolIdx<Q>::PoolIdx()), (FilterMap::FilterList{&f1}));
    EXPECT_EQ(map.GetFilterByType(typeid(Filter<P>::Exclude<Q>)), &f1);
    EXPECT_EQ(map.GetFilterByType(typeid(Filter<Q>)), nullptr);
    EXPECT_THROW(map.AddFilter(f1), DuplicateKeyError);
}

TEST(FilterMap, TypesWithoutFiltersShareOneEmptyList) {
    FilterMap map;
    const auto& low = map.GetFiltersIncluded(3);
    EXPECT_TRUE(low.empty());
    EXPECT_EQ(&map.GetFiltersIncluded(500), &low) << "also for an index beyond the map";
    EXPECT_EQ(&map.GetFiltersExcluded(7), &low);
}

TEST(FilterMap, ATypeIncludedTwiceIsListedTwiceButJoinedOnce) {
    World world;
    // The filter names P in both columns, so adding P meets it twice in the list for P. The entity
    // must still get one row and one entry in its own filter list, and both columns read the same
    // component.
    auto& twice = world.GetFilter<Filter<P, P>>();
    const Entity e = world.NewEntity();
    e.AddComponent<P>().v = 3;
    EXPECT_EQ(twice.NumberOfEntities(), 1);
    EXPECT_EQ(world.FilterIdxListOf(e.idx).numberOfItems, 1);
    EXPECT_EQ(&twice.Get1(0), &twice.Get2(0));
}

}  // namespace
}  // namespace Zelto::Ecs
