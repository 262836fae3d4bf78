/*
 * Derives a system's name from its stored type information, without making one.
 */
#include "game/system_maker.h"

#include "integration/easy_level_controller.h"

namespace ZeltoGame {

std::string SystemMaker::name() const {
    return Zelto::ZeltoEcsIntegration::EasyLevelController::SystemClassName(*type_);
}

}  // namespace ZeltoGame
