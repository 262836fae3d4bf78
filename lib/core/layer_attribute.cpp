#include "lib/core/layer_attribute.h"

#include "engine/assets/layer_names.h"
#include "engine/scene/scene_object.h"

#include <string>

namespace ZeltoLib::Mono {

void ReadLayer(const Engine::JsonNode& node, LayerAttribute& value) {
    if (node.isString()) {
        const std::string& name = node.GetString();
        const int layer = Engine::LayerNames::NameToLayer(name);
        if (layer < 0) {
            node.Fail("no layer named \"" + name + "\"");
        }
        value = layer;
        return;
    }
    value = static_cast<std::int32_t>(
        Engine::detail::ReadInteger(node, LayerAttribute::NoLayer, Engine::SceneObject::LayerCount - 1));
}

}  // namespace ZeltoLib::Mono
