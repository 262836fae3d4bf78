/*
 * Exercises the pool that keeps components of one type in numbered slots: handing slots out,
 * recycling them through a last-freed-first stack, and growing without moving records. The
 * component types differ in the hook interfaces they inherit, and that decides how a slot is
 * prepared when it is made and when it is recycled. Hook calls are counted in static members that
 * outlive a single test, so the fixture zeroes the call counters before each one.
 */
#include "ecs/storage/component_pool.h"

#include "ecs/errors.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Zelto::Ecs {
namespace {

struct Plain {
    int value;
    std::string text;
};

// Inheriting this interface makes the pool keep a single shared record instead of slots.
struct Tag : IComponentIgnoreData {};

// Counts its hook calls; the reset keeps `kept` and clears `list`, as list-holding components do.
struct Hooked : IComponentCustomCreate<Hooked>, IComponentCustomReset<Hooked> {
    static inline int creates = 0;
    static inline int resets = 0;
    static void CustomCreate(Hooked& c) {
        ++creates;
        c.list = std::make_shared<std::vector<int>>();
        // Only the create hook sets this, so a true value proves that the hook ran, which a
        // zero-filled slot could not show.
        c.madeByCreate = true;
    }
    static void CustomReset(Hooked& c) {
        ++resets;
        // Empties the existing list instead of replacing it, so a reused slot keeps its
        // allocation. The create hook must have run first, because a null list would be
        // dereferenced here.
        c.list->clear();
        c.value = 0;
    }
    std::shared_ptr<std::vector<int>> list;
    int value;
    int kept;
    bool madeByCreate;
};

struct ResetOnly : IComponentCustomReset<ResetOnly> {
    static inline int resets = 0;
    static void CustomReset(ResetOnly& c) {
        ++resets;
        // A value other than 0 lets a test tell the work of this hook from a zero fill.
        c.value = -1;
    }
    int value;
    // The hook leaves this alone, so an old value that survives recycling shows that the pool did
    // not zero the record as well.
    int kept;
};

// Carries hook-shaped static operations but declares no hook interface: it must be stored as plain.
struct LooksHooked {
    static inline int calls = 0;
    static void CustomReset(LooksHooked&) { ++calls; }
    static LooksHooked CustomCreate() {
        ++calls;
        return LooksHooked{std::make_shared<std::vector<int>>()};
    }
    std::shared_ptr<std::vector<int>> numbers;
};

struct ThrowingCreate : IComponentCustomCreate<ThrowingCreate>, IComponentCustomReset<ThrowingCreate> {
    static inline bool fail = false;
    static inline int seenNonZero = 0;
    static void CustomCreate(ThrowingCreate& c) {
        if (c.value != 0) {
            ++seenNonZero;
        }
        // Written before the possible throw, so a failed attempt leaves a dirty record unless the
        // pool clears it. The next attempt would then find 7 and raise seenNonZero.
        c.value = 7;
        if (fail) {
            throw std::runtime_error("create failed");
        }
    }
    static void CustomReset(ThrowingCreate&) {}
    int value;
};

struct ThrowingReset : IComponentCustomReset<ThrowingReset> {
    static void CustomReset(ThrowingReset&) { throw std::runtime_error("reset failed"); }
    int value;
};

class ComponentPoolTest : public testing::Test {
  protected:
    void SetUp() override {
        Hooked::creates = Hooked::resets = 0;
        ResetOnly::resets = 0;
        LooksHooked::calls = 0;
    }
};

TEST_F(ComponentPoolTest, FreshPoolHandsOutSlotsInOrderAsZeroRecords) {
    ComponentPool<Plain> pool;
    EXPECT_FALSE(pool.IsDataIgnored());
    for (int expected = 0; expected < 5; ++expected) {
        const int slot = pool.NewComponent();
        EXPECT_EQ(slot, expected);
        EXPECT_EQ(pool.GetComponent(slot).value, 0);
        EXPECT_TRUE(pool.GetComponent(slot).text.empty());
    }
    EXPECT_EQ(pool.slotCount(), 5);
}

TEST_F(ComponentPoolTest, ReusesFreedSlotsLastFreedFirst) {
    ComponentPool<Plain> pool;
    for (int i = 0; i < 5; ++i) {
        pool.NewComponent();
    }
    // The stack holds 3 and then 1, so the next calls return 1 and 3. With the stack empty again,
    // the pool goes on to the fresh slot 5.
    pool.RecycleComp(3);
    pool.RecycleComp(1);
    EXPECT_EQ(pool.NewComponent(), 1);
    EXPECT_EQ(pool.NewComponent(), 3);
    EXPECT_EQ(pool.NewComponent(), 5);
}

TEST_F(ComponentPoolTest, FreeStackGrowsPastItsCapacityAndStaysLastFreedFirst) {
    ComponentPool<Plain> pool;
    for (int i = 0; i < 100; ++i) {
        pool.NewComponent();
    }
    for (int i = 0; i < 100; ++i) {
        pool.RecycleComp(i);
    }
    EXPECT_EQ(pool.freeSlotCount(), 100);
    EXPECT_EQ(pool.freeStackCapacity(), 128);
    // Taking everything back must run from 99 down to 0, so an entry lost or reordered while the
    // stack grew shows up at the first mismatch.
    for (int expected = 99; expected >= 0; --expected) {
        ASSERT_EQ(pool.NewComponent(), expected);
    }
    // All 100 requests were served from the free stack, so the number of slots made stays the
    // same.
    EXPECT_EQ(pool.slotCount(), 100);
}

TEST_F(ComponentPoolTest, GrowthKeepsRecordsAndReferences) {
    ComponentPool<Plain> pool;
    // Raw pointers taken before the growth. The 65th component takes the capacity from 64 to 128,
    // and the loop at the end checks that no earlier record was relocated.
    std::vector<Plain*> addresses;
    for (int i = 0; i < 64; ++i) {
        const int slot = pool.NewComponent();
        pool.GetComponent(slot).value = i;
        addresses.push_back(&pool.GetComponent(slot));
    }
    EXPECT_EQ(pool.slotCapacity(), 64);
    EXPECT_EQ(pool.NewComponent(), 64);
    EXPECT_EQ(pool.slotCapacity(), 128);
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(&pool.GetComponent(i), addresses[i]);
        EXPECT_EQ(pool.GetComponent(i).value, i);
    }
}

// What a slot holds when it is made, and when it is handed out again after a recycling, per kind.
TEST_F(ComponentPoolTest, EachKindPreparesNewAndRecycledSlotsAsDeclared) {
    {
        SCOPED_TRACE("plain: zero-filled when made and when recycled");
        ComponentPool<Plain> pool;
        const int slot = pool.NewComponent();
        pool.GetComponent(slot) = {42, "previous"};
        pool.RecycleComp(slot);
        // Read before the slot is handed out again, which shows that the clearing happens during
        // recycling and not on reuse.
        EXPECT_EQ(pool.GetComponent(slot).value, 0);
        EXPECT_EQ(pool.NewComponent(), slot);
        EXPECT_EQ(pool.GetComponent(slot).value, 0);
        EXPECT_TRUE(pool.GetComponent(slot).text.empty());
    }
    {
        SCOPED_TRACE("reset hook only: zero-filled when made, as the hook left it when reused");
        ComponentPool<ResetOnly> pool;
        const int slot = pool.NewComponent();
        EXPECT_EQ(pool.GetComponent(slot).value, 0);
        pool.GetComponent(slot).value = 5;
        pool.GetComponent(slot).kept = 9;
        pool.RecycleComp(slot);
        EXPECT_EQ(ResetOnly::resets, 1);
        EXPECT_EQ(pool.NewComponent(), slot);
        EXPECT_EQ(pool.GetComponent(slot).value, -1);
        EXPECT_EQ(pool.GetComponent(slot).kept, 9);
    }
    {
        SCOPED_TRACE("create and reset hooks: create once per slot, reused as the reset left it");
        ComponentPool<Hooked> pool;
        const int slot = pool.NewComponent();
        EXPECT_EQ(Hooked::creates, 1);
        // This reference is used across the recycling and the reuse below, which works because the
        // slot's record stays at its address.
        Hooked& record = pool.GetComponent(slot);
        EXPECT_TRUE(record.madeByCreate);
        record.list->push_back(1);
        record.value = 3;
        record.kept = 4;
        // A second owner keeps the list alive, so a newly allocated list could not appear at the
        // same address and pass the comparison below.
        const auto list = record.list;
        pool.RecycleComp(slot);
        EXPECT_EQ(Hooked::resets, 1);
        EXPECT_EQ(pool.NewComponent(), slot);
        EXPECT_EQ(Hooked::creates, 1) << "the create hook never runs on reuse";
        EXPECT_EQ(record.list, list) << "the slot keeps its list";
        EXPECT_TRUE(record.list->empty());
        EXPECT_EQ(record.value, 0);
        EXPECT_EQ(record.kept, 4) << "a field the reset leaves alone keeps the previous value";
        // No freed slot is left, so this call makes slot 1 and the create hook runs a second time.
        pool.NewComponent();
        EXPECT_EQ(Hooked::creates, 2);
    }
    {
        SCOPED_TRACE("static operations without the interfaces: plain");
        ComponentPool<LooksHooked> pool;
        const int slot = pool.NewComponent();
        // CustomCreate would have supplied a list, so null shows that the pool goes by the
        // inherited interface and not by the name of the operation.
        EXPECT_EQ(pool.GetComponent(slot).numbers, nullptr);
        pool.GetComponent(slot).numbers = std::make_shared<std::vector<int>>();
        pool.RecycleComp(slot);
        EXPECT_EQ(pool.GetComponent(slot).numbers, nullptr);
        EXPECT_EQ(LooksHooked::calls, 0);
    }
}

TEST_F(ComponentPoolTest, TagTypeKeepsOneSharedRecordAndNoSlots) {
    ComponentPool<Tag> pool;
    EXPECT_TRUE(pool.IsDataIgnored());
    EXPECT_EQ(pool.slotCapacity(), 0);
    EXPECT_EQ(pool.freeStackCapacity(), 0);
    EXPECT_EQ(pool.NewComponent(), 0);
    EXPECT_EQ(pool.NewComponent(), 0);
    Tag* shared = &pool.GetComponent(0);
    // The index is ignored for a tag type, so even -1 and 1000 reach the shared record without an
    // error.
    EXPECT_EQ(&pool.GetComponent(-1), shared);
    EXPECT_EQ(&pool.GetComponent(1000), shared);
    pool.RecycleComp(5);
    EXPECT_EQ(pool.freeSlotCount(), 0);
    EXPECT_TRUE(pool.DebugGetComponent(0).has_value());
    // The int does not match Tag, yet it is dropped silently, whereas a pool with data raises
    // InvalidCastError for a wrong type.
    EXPECT_NO_THROW(pool.DebugSetComponent(0, std::any(3)));
    EXPECT_EQ(pool.slotCount(), 0);
}

TEST_F(ComponentPoolTest, DebugPairCopiesWithoutHooksAndRejectsWrongValues) {
    ComponentPool<Hooked> pool;
    const int slot = pool.NewComponent();
    pool.GetComponent(slot).value = 11;

    std::any copy = pool.DebugGetComponent(slot);
    // The change goes to the copy held by the std::any. Its list pointer still shares the vector
    // with the pool's record, so only plain fields are independent.
    std::any_cast<Hooked&>(copy).value = 99;
    EXPECT_EQ(pool.GetComponent(slot).value, 11);

    // No hook has run on this record, so its list is null. Recycling a slot that holds such a
    // record would dereference null in the reset hook.
    Hooked replacement{};
    replacement.value = 21;
    pool.DebugSetComponent(slot, std::any(replacement));
    EXPECT_EQ(pool.GetComponent(slot).value, 21);
    EXPECT_EQ(Hooked::creates, 1);
    EXPECT_EQ(Hooked::resets, 0);

    EXPECT_THROW(pool.DebugSetComponent(slot, std::any()), NullReferenceError);
    EXPECT_THROW(pool.DebugSetComponent(slot, std::any(Plain{})), InvalidCastError);
    EXPECT_THROW(pool.DebugSetComponent(500, std::any()), IndexOutOfRangeError)
        << "the slot is located before the value is looked at";
    EXPECT_EQ(pool.GetComponent(slot).value, 21);
}

TEST_F(ComponentPoolTest, FailingCreateHookLeavesThePoolAsItWas) {
    ComponentPool<ThrowingCreate> pool;
    // Slot 0 is made normally, so the failure below concerns slot 1 and has an existing slot to
    // leave untouched.
    pool.NewComponent();
    ThrowingCreate::fail = true;
    EXPECT_THROW(pool.NewComponent(), std::runtime_error);
    ThrowingCreate::fail = false;
    EXPECT_EQ(pool.slotCount(), 1);
    ThrowingCreate::seenNonZero = 0;
    // The failed attempt used up no number, so the retry gets 1 again.
    EXPECT_EQ(pool.NewComponent(), 1);
    EXPECT_EQ(ThrowingCreate::seenNonZero, 0) << "the retried slot reached the hook as a zero record";
}

TEST_F(ComponentPoolTest, FailingResetHookDoesNotFreeTheSlot) {
    ComponentPool<ThrowingReset> pool;
    const int slot = pool.NewComponent();
    EXPECT_THROW(pool.RecycleComp(slot), std::runtime_error);
    EXPECT_EQ(pool.freeSlotCount(), 0);
    // Slot 0 never reached the free stack, so the pool makes slot 1 instead of handing out a
    // record that was not reset.
    EXPECT_EQ(pool.NewComponent(), 1);
}

}  // namespace
}  // namespace Zelto::Ecs
