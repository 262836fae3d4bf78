/*
 * Manages a renderer's material list, replacing a shared material with a private copy only when
 * material() is asked for one, and resolves the look of each sub-mesh for drawing.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cstddef>

namespace Engine {

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

Ref<Material> Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? Ref<Material>() : sharedMaterials.front();
}

Ref<Material> Renderer::material() {
    if (sharedMaterials.empty() || !sharedMaterials.front()) {
        return {};
    }
    Ref<Material>& first = sharedMaterials.front();
    // Membership in copies_ marks a material as already private, so a second call returns the same
    // copy. After SetMaterial puts in a shared one, the search fails and a new copy is made.
    if (std::find(copies_.begin(), copies_.end(), first) == copies_.end()) {
        first = Material::CopyOf(*first);
        copies_.push_back(first);
    }
    return first;
}

void Renderer::SetMaterial(const Ref<Material>& material) {
    if (!material) {
        sharedMaterials.clear();
        return;
    }
    if (sharedMaterials.empty()) {
        sharedMaterials.push_back(material);
    } else {
        sharedMaterials.front() = material;
    }
    // Copies no longer in the list are let go of.
    std::erase_if(copies_, [this](const Ref<Material>& copy) {
        return std::find(sharedMaterials.begin(), sharedMaterials.end(), copy) == sharedMaterials.end();
    });
}

MaterialSnapshot Renderer::LookOf(int index) const {
    if (sharedMaterials.empty()) {
        return {};
    }
    const auto last = static_cast<int>(sharedMaterials.size()) - 1;
    // With two materials, index 5 becomes 1. Only the upper end is clamped, so index must not be
    // negative.
    const Ref<Material>& material = sharedMaterials[static_cast<std::size_t>(std::min(index, last))];
    return material ? material->snapshot() : MaterialSnapshot{};
}

}  // namespace Engine
