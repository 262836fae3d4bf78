/*
 * Keeps a flat list of name and function pairs from which systems are made by name. The features
 * fill the game's one list through Add, which refuses a second maker for a name, and CheckProvides
 * then holds schedule rows against it through Find.
 */
#include "game/system_makers.h"

#include "game/camera/camera_feature.h"
#include "game/levels/levels_feature.h"
#include "game/popups/popups_feature.h"
#include "game/progress/progress_feature.h"
#include "game/ride/ride_feature.h"
#include "game/targets/targets_feature.h"
#include "game/throw/throw_feature.h"

#include <stdexcept>

namespace ZeltoGame {

void SystemMakers::Add(std::string name, Make make) {
    // Checked before the name is moved into the list, since both the search and the message still
    // need it.
    if (Find(name) != nullptr) {
        throw std::logic_error("two features make a system named " + name);
    }
    makers_.emplace_back(std::move(name), make);
}

SystemMakers::Make SystemMakers::Find(std::string_view name) const noexcept {
    for (const auto& [known, make] : makers_) {
        if (known == name) {
            return make;
        }
    }
    // Null doubles as the "no maker" answer that Add and CheckProvides test for.
    return nullptr;
}

void SystemMakers::CheckProvides(std::span<const LevelSchedule::Entry> rows) const {
    for (const LevelSchedule::Entry& row : rows) {
        if (Find(row.name) == nullptr) {
            throw std::logic_error("the level schedule's row " + std::to_string(row.order) + " names " +
                                   std::string(row.name) + ", which no feature makes");
        }
    }
}

// A duplicate name among the features throws out of this first call.
const SystemMakers& SystemMakers::OfTheGame() {
    // Built once, on the first call, which installing the game's types makes.
    static const SystemMakers makers = [] {
        SystemMakers all;
        AddLevelSystems(all);
        AddPopupSystems(all);
        AddThrowSystems(all);
        AddRideSystems(all);
        AddTargetSystems(all);
        AddProgressSystems(all);
        AddCameraSystems(all);
        return all;
    }();
    return makers;
}

}  // namespace ZeltoGame
