#pragma once

#include <functional>
#include <string_view>

namespace Engine {

/// How scene files turn a layer name into a layer number. The names and their numbers belong to the
/// physics settings, which install their table here; until one is installed every name is unknown and
/// files give layers by number (0 to 31).
class LayerNames {
  public:
    /// Returns the layer of a name, or -1 for a name it does not know.
    using Table = std::function<int(std::string_view name)>;

    /// Replaces the table; an empty one removes it.
    static void SetTable(Table table);
    /// The layer named `name`, or -1 when there is no such layer (or no table).
    [[nodiscard]] static int NameToLayer(std::string_view name);

    /// Removes the table.
    static void ResetForTests();
};

}  // namespace Engine
