/*
 * Starts each slot with an empty path and clears it on reset, keeping the vector's capacity.
 */
#include "game/throw/newspaper_path_follower_comp.h"

namespace ZeltoGame::Components {

void NewspaperPathFollowerComp::CustomCreate(NewspaperPathFollowerComp& comp) {
    comp.path = {};
}

void NewspaperPathFollowerComp::CustomReset(NewspaperPathFollowerComp& comp) {
    comp.path.clear();
}

}  // namespace ZeltoGame::Components
