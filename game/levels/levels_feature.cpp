/*
 * Connects the level code to the engine and the schedule: one function registers two behaviours by
 * name, and the constants wrap library systems as makers for the schedule's rows to refer to.
 */
#include "game/levels/levels_feature.h"

#include "engine/assets/type_registry.h"
#include "game/levels/finish_serialized.h"
#include "game/levels/preload.h"
#include "game/system_maker.h"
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
    // The name is a separate string, so renaming the class alone leaves the registered name as it
    // was.
    TypeRegistry::Register<Preload>("Preload");
    TypeRegistry::Register<SerializedComponents::FinishSerialized>("FinishSerialized");
}

// The integration's and the tween library's systems, which every level runs: their libraries know no
// makers, so they are made here.
namespace Integration = Zelto::ZeltoEcsIntegration::Systems;

// The schedule table holds references to these makers; constinit rules out run-time
// initialisation, so none can be read before it is constructed. Their order here does not set the
// run order.
constinit const SystemMaker LevelLoadingSystemMaker = SystemMaker::Of<Integration::LevelLoadingSystem>();
constinit const SystemMaker CallLaterSystemMaker = SystemMaker::Of<Integration::CallLaterSystem>();
constinit const SystemMaker RawInputSystemMaker = SystemMaker::Of<Zelto::Systems::RawInputSystem>();
constinit const SystemMaker CollisionSystemMaker = SystemMaker::Of<Integration::CollisionSystem>();
constinit const SystemMaker TriggerSystemMaker = SystemMaker::Of<Integration::TriggerSystem>();
constinit const SystemMaker TweenSystemMaker = SystemMaker::Of<Zelto::Tween::TweenSystem>();
constinit const SystemMaker DestroySystemMaker = SystemMaker::Of<Integration::DestroySystem>();

}  // namespace ZeltoGame
