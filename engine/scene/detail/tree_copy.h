#pragma once

#include "engine/core/ref.h"
#include "engine/scene/fwd.h"

namespace Engine::detail {

/// Copies of object trees, for Instantiate and for template instances in files.
class TreeCopy {
  public:
    /// A dormant copy of `source` and its subtree, outside every scene: names, active flags, layers,
    /// tags, local poses (and rectangle layouts), behaviours in attach order with their enabled flags
    /// and fields. References into the source tree point into the copy; others stay. Every behaviour
    /// type met must be registered. Nothing of the copy is left when it throws.
    [[nodiscard]] static Ref<SceneObject> Copy(const SceneObject& source);
};

}  // namespace Engine::detail
