#pragma once

#include "engine/assets/resource.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/fwd.h"

#include <string_view>

namespace Engine {

struct ResourceAccess;
struct ResourceFile;

/// A stored object tree, loaded once from a template file (`Resources::Load<Template>("templates/
/// citizen")`) and kept dormant for the life of the program: its behaviours never wake, no search
/// finds them. `Instantiate` copies it into a scene.
class Template final : public Resource {
  public:
    static constexpr std::string_view ResourceLabel = "a template";

    ~Template() override;

    /// The root of the stored tree, outside every scene; missing once unloaded. Reading it is fine;
    /// changes to it show in every later copy.
    [[nodiscard]] Ref<SceneObject> root() const;

    /// Resources calls this to read the file's tree (see docs/scene-format.md).
    static void ReadResource(Template& resource, const ResourceFile& file);

  protected:
    void OnUnload() override;

  private:
    friend struct ResourceAccess;
    Template() = default;

    Ref<SceneObject> root_;
};

/// Copies of a template's stored tree, as Instantiate copies an object (engine/scene/instantiate.h);
/// the template's root pose is its own pose. The template must be loaded.
[[nodiscard]] Ref<SceneObject> Instantiate(const Ref<Template>& original);
[[nodiscard]] Ref<SceneObject> Instantiate(const Ref<Template>& original, Vector3 position,
                                           Quaternion rotation);
[[nodiscard]] Ref<SceneObject> Instantiate(const Ref<Template>& original, const Ref<Transform>& parent,
                                           bool worldPositionStays = false);
[[nodiscard]] Ref<SceneObject> Instantiate(const Ref<Template>& original, Vector3 position,
                                           Quaternion rotation, const Ref<Transform>& parent);

}  // namespace Engine
