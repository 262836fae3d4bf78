#pragma once

#include <string_view>

/// The names under which the game loads its resources.
class ResourcesPath {
  public:
    ResourcesPath() = delete;

    /// The loading screen's template, shown while a level scene loads.
    static constexpr std::string_view LoadingPopup = "LoadingPopup";
    /// The level list (a LevelListScriptable).
    static constexpr std::string_view DefLevelList = "DefLevelList";
};
