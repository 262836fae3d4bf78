/*
 * Turns the loaded settings into a LayerTable, or logs an error and gives nothing. Names go into
 * the table first, by their position in the list, because the ignored pairs are then looked up by
 * name in that same table. The table stays local until every entry has passed, so a caller never
 * gets one that is half filled.
 */
#include "engine/physics/detail/settings_file.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"

#include <filesystem>
#include <string>

namespace Engine::detail {

std::optional<LayerTable> ReadLayerTable(std::string_view name) {
    const std::string file = Resources::FileLabel(std::string(name) + ".json");
    const Ref<PhysicsSettingsFile> settings = Resources::Load<PhysicsSettingsFile>(name);
    if (!settings) {
        // Resources logs a broken file itself; only a missing one is silent there.
        if (!std::filesystem::exists(Resources::root() / (std::string(name) + ".json"))) {
            Log::Error(file + ": no physics settings file");
        }
        return std::nullopt;
    }
    const auto fail = [&file](const std::string& where, const std::string& reason) {
        Log::Error(file + ": " + where + ": " + reason);
        return std::nullopt;
    };
    // Keeps the index into table.names below in range.
    if (static_cast<int>(settings->layers.size()) > LayerTable::LayerCount) {
        return fail("layers", "more than " + std::to_string(LayerTable::LayerCount) + " layers");
    }
    LayerTable table;
    // Only the file's names may count, so whatever name a new table gives layer 0 goes before the
    // duplicate check.
    table.names[0].clear();
    for (std::size_t layer = 0; layer < settings->layers.size(); ++layer) {
        const std::string& layerName = settings->layers[layer];
        // Empty names may repeat: {"A", "", ""} passes, while {"A", "", "A"} fails at layers[2].
        if (!layerName.empty() && table.NameToLayer(layerName) != -1) {
            return fail("layers[" + std::to_string(layer) + "]",
                        "a second layer named \"" + layerName + "\"");
        }
        table.names[layer] = layerName;
    }
    for (std::size_t i = 0; i < settings->ignoredCollisions.size(); ++i) {
        const std::vector<std::string>& pair = settings->ignoredCollisions[i];
        const std::string where = "ignoredCollisions[" + std::to_string(i) + "]";
        if (pair.size() != 2) {
            return fail(where, "expected two layer names, got " + std::to_string(pair.size()));
        }
        const int a = table.NameToLayer(pair[0]);
        const int b = table.NameToLayer(pair[1]);
        if (a == -1 || b == -1) {
            // When both names are unknown, the first is the one reported.
            return fail(where, "no layer named \"" + (a == -1 ? pair[0] : pair[1]) + "\"");
        }
        table.SetCollide(a, b, false);
    }
    return table;
}

}  // namespace Engine::detail
