#pragma once

#include "engine/assets/resource.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/render/material_snapshot.h"

#include <string>
#include <string_view>

namespace Engine {

struct ResourceAccess;
struct ResourceFile;

/// How a surface looks: a colour (alpha included: below 1 the surface is see-through) and an optional
/// main texture. A material file ("materials/barrier", see docs/scene-format.md) is loaded once and
/// shared by every renderer that names it; Renderer::material() gives a renderer a copy of its own
/// before it is changed, so that fading one barrier does not fade another.
class Material final : public Resource {
  public:
    static constexpr std::string_view ResourceLabel = "a material";

    ~Material() override;

    /// A material of the program's own, not loaded from a file.
    [[nodiscard]] static Ref<Material> Create(Color color = Color::white);
    /// A new material that looks like `source`, named after it with " (Instance)".
    [[nodiscard]] static Ref<Material> CopyOf(const Material& source);

    [[nodiscard]] Color color() const noexcept { return look_.color; }
    void SetColor(Color color) noexcept { look_.color = color; }
    /// The texture's logical name under the assets root (the drawing backend loads it); empty for none.
    [[nodiscard]] const std::string& mainTexture() const noexcept { return look_.mainTexture; }
    void SetMainTexture(std::string texture) { look_.mainTexture = std::move(texture); }
    [[nodiscard]] const MaterialSnapshot& snapshot() const noexcept { return look_; }

    /// Materials have one pass, 0.
    [[nodiscard]] static constexpr int passCount() noexcept { return 1; }
    /// Makes this material the one Graphics::DrawMeshNow draws with, and returns true; false (and no
    /// change) for a pass the material does not have.
    bool ActivatePass(int pass);

    /// Resources calls this to read a material file: { "color": [r, g, b, a], "mainTexture": name }; the
    /// texture, a PNG under the assets root (Texture), must load.
    static void ReadResource(Material& material, const ResourceFile& file);

  private:
    friend struct ResourceAccess;
    Material() = default;

    MaterialSnapshot look_;
};

}  // namespace Engine
