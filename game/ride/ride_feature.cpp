#include "game/ride/ride_feature.h"

#include "engine/assets/type_registry.h"
#include "game/ride/movement_serialized.h"
#include "game/ride/movement_system.h"
#include "game/ride/player_serialized.h"
#include "game/system_makers.h"

namespace ZeltoGame {

void RegisterRideTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::Register<SerializedComponents::PlayerSerialized>(
        "PlayerSerialized", &SerializedComponents::PlayerSerialized::CheckContent);
    TypeRegistry::Register<SerializedComponents::MovementSerialized>("MovementSerialized");
}

void AddRideSystems(SystemMakers& makers) {
    makers.Add<Systems::MovementSystem>("MovementSystem");
}

}  // namespace ZeltoGame
