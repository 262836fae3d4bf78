#pragma once

#include "base/assert.h"
#include "engine/core/random.h"

#include <cstddef>
#include <cstdint>
#include <vector>

/// A weighted random bag drawn without replacement: each element comes out as many times as its count
/// per cycle, in random order (the engine's shared generator), and the bag refills itself when a cycle
/// is drawn out.
template <class T>
class ZelBucket {
  public:
    struct Element {
        T element;
        std::int32_t number;
    };

    /// Adds `element` with `number` draws per cycle; nothing for 0.
    void Add(T element, std::int32_t number) {
        if (number == 0) {
            return;
        }
        list.push_back({element, number});
        pickList.push_back({std::move(element), number});
    }

    /// The peeked element when there is one; otherwise a random draw from what is left of the cycle
    /// (a fresh cycle when it is drawn out). The bag must have received an element.
    T PickRandom() {
        if (!bufferEmpty) {
            bufferEmpty = true;
            return buffer;
        }
        if (pickList.empty()) {
            Refill();
        }
        ZELTO_ASSERT(!pickList.empty(), "drawing from a bag that holds no element");
        const auto index =
            static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(pickList.size())));
        Element& picked = pickList[index];
        const std::int32_t before = picked.number--;
        T element = picked.element;
        if (before <= 1) {
            // Removed in place, so that the remaining order (and a seeded sequence) stays as it is.
            pickList.erase(pickList.begin() + static_cast<std::ptrdiff_t>(index));
        }
        return element;
    }

    /// The next draw, made now and held for the next PickRandom: peeking twice draws once.
    T Peek() {
        if (bufferEmpty) {
            buffer = PickRandom();
            bufferEmpty = false;
        }
        return buffer;
    }

    /// Starts a fresh cycle with the full counts; a peeked element stays held.
    void Reset() {
        pickList.clear();
        Refill();
    }

    /// Every element with its count per cycle, in the order added.
    std::vector<Element> list;
    /// What is left of the current cycle.
    std::vector<Element> pickList;
    /// The peeked element, while bufferEmpty is false.
    T buffer{};
    bool bufferEmpty = true;

  private:
    void Refill() {
        for (const Element& element : list) {
            pickList.push_back(element);
        }
    }
};
