/*
 * Turns layer names into numbers through one replaceable, process-wide table, passing on only
 * numbers in range.
 */
#include "engine/assets/layer_names.h"

#include "engine/scene/scene_object.h"

#include <utility>

namespace Engine {
namespace {

LayerNames::Table& InstalledTable() {
    // Allocated once and never deleted, so a lookup during static destruction still finds it.
    static LayerNames::Table& table = *new LayerNames::Table();
    return table;
}

}  // namespace

void LayerNames::SetTable(Table table) {
    InstalledTable() = std::move(table);
}

int LayerNames::NameToLayer(std::string_view name) {
    const Table& table = InstalledTable();
    if (!table) {
        return -1;
    }
    const int layer = table(name);
    // An answer equal to LayerCount is already one too many and becomes -1, like an unknown name.
    return layer >= 0 && layer < SceneObject::LayerCount ? layer : -1;
}

void LayerNames::ResetForTests() {
    InstalledTable() = nullptr;
}

}  // namespace Engine
