#pragma once

#include "engine/assets/resource.h"
#include "engine/core/reflect.h"
#include "engine/physics/detail/layer_table.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::detail {

/// The physics settings file as read: layer names by number, and pairs of layer names that do not
/// collide.
class PhysicsSettingsFile final : public Resource {
  public:
    static constexpr std::string_view ResourceLabel = "a physics settings file";
    std::vector<std::string> layers;
    std::vector<std::vector<std::string>> ignoredCollisions;
    ZELTO_REFLECT(PhysicsSettingsFile, (), (layers, ignoredCollisions))
};

/// The table the settings file `name` describes. A missing or broken file logs an error naming the
/// file and the fault and gives nothing.
[[nodiscard]] std::optional<LayerTable> ReadLayerTable(std::string_view name);

}  // namespace Engine::detail
