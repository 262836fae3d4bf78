#pragma once

#include "engine/core/object.h"

#include <unordered_map>

namespace Engine {

/// The objects of a tree being copied and their copies: a reference into the copied tree is remapped
/// to the copy, one to anything else stays.
class CopyMap {
  public:
    /// The copy of `source` when it belongs to the copied tree, else `source` itself (also for null).
    [[nodiscard]] Object* Map(Object* source) const noexcept;
    /// Records `copy` as the copy of `source`; the copier's part. The copy must be of the same
    /// dynamic type.
    void Add(const Object& source, Object& copy) { copies_.emplace(&source, &copy); }

  private:
    std::unordered_map<const Object*, Object*> copies_;
};

}  // namespace Engine
