/*
 * Registers in one sequence what the programs need before a scene is loaded or a frame plan is
 * read: the engine's modules, the integration, then functions that register types and the level
 * check. The modules are installed by type, the rest by handing the type registry a function
 * pointer.
 */
#include "app/engine_setup.h"

#include "engine/anim/animation_module.h"
#include "engine/assets/type_registry.h"
#include "engine/input/input_module.h"
#include "engine/nav/nav_module.h"
#include "engine/physics/physics_module.h"
#include "engine/render/render_module.h"
#include "engine/runtime/engine_module.h"
#include "engine/services/services_module.h"
#include "engine/ui/ui_module.h"
#include "game/content/level_file_check.h"
#include "game/register_types.h"
#include "game/templates/register_types.h"
#include "integration/integration_module.h"
#include "tween/register_types.h"

namespace Zelto::App {
namespace {

/// The programs play shipped levels, which must be whole.
void InstallPlayableContentRules() {
    // A file check applies to level files as they are registered with the engine, so the rule
    // lives with the programs rather than with the level types.
    Engine::TypeRegistry::RegisterFileCheck(&ZeltoGame::Content::CheckCompleteLevel);
}

}  // namespace

void InstallEngineModules() {
    Engine::InstallModule<Engine::PhysicsModule>();
    Engine::InstallModule<Engine::NavModule>();
    Engine::InstallModule<Engine::InputModule>();
    Engine::InstallModule<Engine::UiModule>();
    Engine::InstallModule<Engine::AnimationModule>();
    Engine::InstallModule<Engine::RenderModule>();
    Engine::InstallModule<Engine::ServicesModule>();
    Engine::InstallModule<Zelto::ZeltoEcsIntegration::IntegrationModule>();
    Engine::TypeRegistry::Install(&Zelto::Tween::RegisterTypes);
    Engine::TypeRegistry::Install(&ZeltoGame::RegisterTypes);
    Engine::TypeRegistry::Install(&ZeltoGame::Templates::RegisterTypes);
    // Handed over as a function like the type registrations above, not called here.
    Engine::TypeRegistry::Install(&InstallPlayableContentRules);
}

}  // namespace Zelto::App
