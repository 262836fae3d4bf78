#pragma once

#include "engine/assets/resource.h"
#include "engine/core/reflect.h"
#include "lib/utils/scene_reference.h"

#include <string_view>
#include <vector>

/// The authored level scenes in play order, a data resource; the build holds one under the name
/// ResourcesPath::DefLevelList. Its file: {"levels": [{"scenePath": "scenes/level_01"}, ...]}.
class LevelListScriptable final : public Engine::Resource {
  public:
    static constexpr std::string_view ResourceLabel = "a level list";
    std::vector<ZeltoLib::Utils::SceneReference> levels;
    ZELTO_REFLECT(LevelListScriptable, (), (levels))
};
