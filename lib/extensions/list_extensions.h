#pragma once

#include "base/assert.h"

#include <vector>

namespace ZeltoLib {

/// Helpers on lists.
class ListExtensions {
  public:
    ListExtensions() = delete;

    /// The last element; the list must not be empty.
    template <class T>
    static T& ZelLast(std::vector<T>& list) {
        ZELTO_ASSERT(!list.empty(), "the last element of an empty list");
        return list.back();
    }
    template <class T>
    static const T& ZelLast(const std::vector<T>& list) {
        ZELTO_ASSERT(!list.empty(), "the last element of an empty list");
        return list.back();
    }

    /// Removes the last element; the list must not be empty.
    template <class T>
    static void ZelRemoveLast(std::vector<T>& list) {
        ZELTO_ASSERT(!list.empty(), "removing from an empty list");
        list.pop_back();
    }

    /// A new list with the same elements in the same order; handles in it refer to the same objects.
    template <class T>
    static std::vector<T> ZelCopy(const std::vector<T>& list) {
        return list;
    }
};

}  // namespace ZeltoLib
