/*
 * Makes the ride's two authoring behaviours known by name; the player's comes with a content
 * check, the movement's without, so an unset spline isn't reported here.
 */
#include "game/ride/ride_feature.h"

#include "engine/assets/type_registry.h"
#include "game/ride/movement_serialized.h"
#include "game/ride/player_serialized.h"

namespace ZeltoGame {

void RegisterRideTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::Register<SerializedComponents::PlayerSerialized>(
        "PlayerSerialized", &SerializedComponents::PlayerSerialized::CheckContent);
    TypeRegistry::Register<SerializedComponents::MovementSerialized>("MovementSerialized");
}

}  // namespace ZeltoGame
