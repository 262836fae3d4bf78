/*
 * Makes materials, copies them, reads them from files and records which one is active. The whole
 * look sits in one snapshot, so copying a material or loading a file comes down to assigning
 * look_.
 */
#include "engine/render/material.h"

#include "engine/assets/resource_kind.h"
#include "engine/assets/texture.h"
#include "engine/core/field_kind.h"
#include "engine/core/json_node.h"
#include "engine/core/object_access.h"
#include "engine/core/reflect.h"
#include "engine/render/detail/render_state.h"

#include <utility>

namespace Engine {
namespace {

/// A material file's members.
struct MaterialFile {
    Color color = Color::white;
    TextureName mainTexture;
    ZELTO_REFLECT(MaterialFile, (), (color, mainTexture))
};

}  // namespace

Material::~Material() = default;

Ref<Material> Material::Create(Color color) {
    Ref<Material> material = Ref<Material>::Adopt(new Material());
    material->look_.color = color;
    return material;
}

Ref<Material> Material::CopyOf(const Material& source) {
    Ref<Material> material = Ref<Material>::Adopt(new Material());
    // The look is copied by value, so later changes to either material leave the other as it was.
    material->look_ = source.look_;
    ObjectAccess::SetName(*material, source.name() + " (Instance)");
    return material;
}

bool Material::ActivatePass(int pass) {
    if (pass < 0 || pass >= passCount()) {
        return false;
    }
    // The state refers to the material, not to its present look: a colour set after this still
    // shows in the next DrawMeshNow.
    detail::State().activeMaterial = Ref<Material>(this);
    return true;
}

void Material::ReadResource(Material& material, const ResourceFile& file) {
    MaterialFile read;
    ReadDataResource(file,
                     [&read](const JsonNode& root, FieldReader& reader) { ReadFields(root, read, reader); });
    // Replaces colour and texture together, so nothing of an earlier look is left.
    material.look_ = {read.color, std::move(read.mainTexture.name)};
}

}  // namespace Engine
