#pragma once

#include "engine/core/ref.h"
#include "engine/scene/fwd.h"
#include "engine/scene/resource.h"

namespace Engine {

namespace detail {
struct ResourceAccess;
struct ResourceFile;
}  // namespace detail

/// A stored object tree, loaded once from a template file (`Resources::Load<Template>("templates/
/// citizen")`) and kept dormant for the life of the program: its behaviours never wake, no search
/// finds them. `Instantiate` copies it into a scene.
class Template final : public Resource {
  public:
    ~Template() override;

    /// The root of the stored tree, outside every scene; missing once unloaded. Reading it is fine;
    /// changes to it show in every later copy.
    [[nodiscard]] Ref<SceneObject> root() const { return root_; }

    /// Resources calls this to read the file's tree (see docs/scene-format.md).
    static void ReadResource(Template& resource, const detail::ResourceFile& file);

  protected:
    void OnUnload() override;

  private:
    friend struct detail::ResourceAccess;
    Template() = default;

    Ref<SceneObject> root_;
};

}  // namespace Engine
