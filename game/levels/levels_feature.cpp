#include "game/levels/levels_feature.h"

#include "engine/assets/type_registry.h"
#include "game/levels/finish_serialized.h"
#include "game/levels/finish_system.h"
#include "game/levels/preload.h"
#include "game/levels/prototype_system.h"
#include "game/system_makers.h"
#include "integration/systems/call_later_system.h"
#include "integration/systems/collision_system.h"
#include "integration/systems/destroy_system.h"
#include "integration/systems/level_loading_system.h"
#include "integration/systems/raw_input_system.h"
#include "integration/systems/trigger_system.h"
#include "tween/tween_system.h"

namespace ZeltoGame {

void RegisterLevelTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::Register<Preload>("Preload");
    TypeRegistry::Register<SerializedComponents::FinishSerialized>("FinishSerialized");
}

void AddLevelSystems(SystemMakers& makers) {
    makers.Add<Systems::FinishSystem>("FinishSystem");
    makers.Add<Systems::PrototypeSystem>("PrototypeSystem");

    // The integration's and the tween library's systems, which every level runs.
    namespace Integration = Zelto::ZeltoEcsIntegration::Systems;
    makers.Add<Integration::LevelLoadingSystem>("LevelLoadingSystem");
    makers.Add<Integration::CallLaterSystem>("CallLaterSystem");
    makers.Add<Zelto::Systems::RawInputSystem>("RawInputSystem");
    makers.Add<Integration::CollisionSystem>("CollisionSystem");
    makers.Add<Integration::TriggerSystem>("TriggerSystem");
    makers.Add<Zelto::Tween::TweenSystem>("TweenSystem");
    makers.Add<Integration::DestroySystem>("DestroySystem");
}

}  // namespace ZeltoGame
