/*
 * Checks the subset and common-bit tests of BitSet, first on two sets filled with the same random
 * bits, then on fixed pairs with known answers.
 */
#include "ecs/world/selftest/bit_mask_test.h"

#include "ecs/world/bit_set.h"
#include "engine/core/random.h"

#include <initializer_list>
#include <string>

namespace Zelto::Ecs::Tests {

namespace {

constexpr int RandomBits = 100;

void SetBits(BitSet& set, std::initializer_list<int> bits) {
    for (int bit : bits) {
        set.SetBit(bit);
    }
}

// Two bit lists with the answers expected for first against second: {0, 1, 2} against {0} is no
// subset, since 1 and 2 are missing, but bit 0 matches.
struct Pair {
    std::initializer_list<int> first;
    std::initializer_list<int> second;
    bool firstIsSubset;
    bool anyMatching;
};

}  // namespace

bool BitMaskTest::Run() {
    BitSet a;
    BitSet b;
    for (int i = 0; i < RandomBits; ++i) {
        // One draw goes into both sets, so they stay equal even when a bit is drawn twice.
        const int bit = Engine::Random::Range(0, RandomBits);
        a.SetBit(bit);
        b.SetBit(bit);
    }
    Assert(a.IsSubsetOf(&b) && b.IsSubsetOf(&a), "the random sets differ");

    // Bits 31 and 32 sit on both sides of the first word boundary; 33 and 64 grow a set to two and
    // three words.
    const Pair pairs[] = {
        {{0, 1, 2}, {0, 1, 2, 3}, true, true},  {{0, 1, 2}, {0}, false, true},
        {{0, 1, 2, 3}, {0, 1, 2}, false, true}, {{0, 1, 2, 33}, {0, 1, 2}, false, true},
        {{0, 1, 2, 33}, {33}, false, true},     {{0, 1, 2, 31, 32, 64}, {33}, false, false},
    };
    // Counted from 1, so a failure message names the pair's position in the table.
    int number = 0;
    for (const Pair& pair : pairs) {
        ++number;
        BitSet first;
        BitSet second;
        SetBits(first, pair.first);
        SetBits(second, pair.second);
        Assert(first.IsSubsetOf(&second) == pair.firstIsSubset, "pair " + std::to_string(number) + " subset");
        Assert(first.AnyMatchingBits(&second) == pair.anyMatching,
               "pair " + std::to_string(number) + " common bits");
    }
    return Passed();
}

}  // namespace Zelto::Ecs::Tests
