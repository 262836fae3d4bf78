/*
 * Checks the counted reference Ref and its two ways of being missing: holding no object, and
 * holding one that has been marked destroyed. The tests adopt fresh objects, mark them or drop
 * references, and watch a counter in the destructor to see when the memory is freed. Marking makes
 * the Ref read as missing and stops access through -> and *, while the storage lasts until the
 * last Ref lets go.
 */
#include "engine/core/ref.h"

#include "engine/core/object_access.h"
#include "tests/support/assertion_failure.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace Engine {
namespace {

// Counts its own destruction through freed, which may be null and otherwise must outlive the
// object.
class Thing : public Object {
  public:
    explicit Thing(int* freed = nullptr) : freed_(freed) {}
    ~Thing() override {
        if (freed_ != nullptr) {
            ++*freed_;
        }
    }
    int value = 7;

  private:
    int* freed_;
};

class SpecialThing final : public Thing {
  public:
    using Thing::Thing;
};

TEST(Ref, DefaultIsMissing) {
    const Ref<Thing> ref;
    EXPECT_FALSE(ref);
    EXPECT_TRUE(!ref);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST(Ref, AnOperationThroughAMissingRefFiresTheCheck) {
    // With the checks off, the first accesses below would go through a null pointer.
    ZELTO_SKIP_WITHOUT_CHECKS();
    const Ref<Thing> empty;
    EXPECT_THROW((void)empty->value, Zelto::TestSupport::AssertionFailure);
    EXPECT_THROW((void)(*empty).value, Zelto::TestSupport::AssertionFailure);

    const Ref<Thing> dead = Ref<Thing>::Adopt(new Thing());
    ObjectAccess::MarkDestroyed(*dead.Get());
    EXPECT_THROW((void)dead->value, Zelto::TestSupport::AssertionFailure);
    // The plain fields stay readable through Get().
    EXPECT_EQ(dead.Get()->value, 7);
}

TEST(Ref, DestroyedObjectReadsMissingButStaysReadable) {
    int freed = 0;
    Ref<Thing> ref = Ref<Thing>::Adopt(new Thing(&freed));
    ASSERT_TRUE(ref);
    ObjectAccess::MarkDestroyed(*ref.Get());
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_EQ(ref.Get()->value, 7);
    EXPECT_EQ(freed, 0);
    ref.Reset();
    EXPECT_EQ(freed, 1);
}

TEST(Ref, LastRefFreesTheObject) {
    int freed = 0;
    {
        Ref<Thing> first = Ref<Thing>::Adopt(new Thing(&freed));
        Ref<Thing> second = first;
        Ref<Thing> third = std::move(second);
        // The two are first and third: the copy added one, and the move handed on second's share
        // without changing the count.
        EXPECT_EQ(ObjectAccess::RefCount(*first.Get()), 2);
        first = nullptr;
        EXPECT_EQ(freed, 0);
    }
    EXPECT_EQ(freed, 1);
}

TEST(Ref, ConvertsToBaseAndCastsBack) {
    const Ref<SpecialThing> special = Ref<SpecialThing>::Adopt(new SpecialThing());
    const Ref<Thing> base = special;
    const Ref<Object> object = base;
    EXPECT_TRUE(base == special);
    EXPECT_TRUE(DynamicRefCast<SpecialThing>(object) == special);
    const Ref<Thing> plain = Ref<Thing>::Adopt(new Thing());
    EXPECT_FALSE(DynamicRefCast<SpecialThing>(plain));
    EXPECT_EQ(DynamicRefCast<SpecialThing>(Ref<Thing>()).Get(), nullptr);
}

TEST(Ref, EqualityAndHashFollowIdentity) {
    const Ref<Thing> a = Ref<Thing>::Adopt(new Thing());
    const Ref<Thing> b = Ref<Thing>::Adopt(new Thing());
    const Ref<Thing> alsoA = a;  // NOLINT(performance-unnecessary-copy-initialization): a second Ref
    EXPECT_TRUE(a == alsoA);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a == a.Get());
    ObjectAccess::MarkDestroyed(*a.Get());
    // Destroyed, the object still equals itself but no longer equals an empty Ref by identity.
    EXPECT_TRUE(a == alsoA);
    EXPECT_FALSE(a == Ref<Thing>());
    // Comparison with nullptr asks whether the object is alive, not what the address is, so it
    // holds for the marked object.
    EXPECT_TRUE(a == nullptr);

    // a and alsoA point to the same object, so the third insert finds an equal entry and the set
    // keeps two, even though that object is marked destroyed.
    std::unordered_set<Ref<Thing>> set{a, b, alsoA};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_EQ(set.count(alsoA), 1u);
}

TEST(Object, IdsIncreaseAndTextNamesTheType) {
    const Ref<Thing> first = Ref<Thing>::Adopt(new Thing());
    const Ref<Thing> second = Ref<Thing>::Adopt(new Thing());
    EXPECT_GT(first->instanceId(), 0);
    EXPECT_GT(second->instanceId(), first->instanceId());
    EXPECT_EQ(first->TypeName(), "Engine::(anonymous namespace)::Thing");
    EXPECT_EQ(first->ToString(), " (Engine::(anonymous namespace)::Thing)");
}

}  // namespace
}  // namespace Engine
