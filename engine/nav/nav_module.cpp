/*
 * Ties the navigation state to the engine's life cycle: behaviour callbacks keep the agent list, a
 * task in the Update stage moves those agents, and a completed scene load clears the mesh.
 */
#include "engine/nav/nav_module.h"

#include "engine/assets/type_registry.h"
#include "engine/core/time.h"
#include "engine/nav/detail/nav_state.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/runtime/module_setup.h"

namespace Engine {
namespace {

void RegisterNavTypes() {
    TypeRegistry::Register<NavMeshAgent>("NavMeshAgent");
}

}  // namespace

NavModule::NavModule() : state_(std::make_unique<detail::NavState>()) {
    Track<NavMeshAgent>();
}

// Defined here because the header only declares NavState, and deleting it through unique_ptr needs
// the complete type.
NavModule::~NavModule() = default;

void NavModule::Install(ModuleSetup& setup) {
    // Reads state_ through this at each run, so it follows the new object after Reset.
    setup.RunIn(FrameStage::Update, "agents move", [this] { state_->MoveAgents(Time::deltaTime()); });
    setup.RegisterTypes(&RegisterNavTypes);
}

void NavModule::Reset() {
    state_ = std::make_unique<detail::NavState>();
}

void NavModule::OnBehaviourEnabled(Behaviour& behaviour) {
    state_->AddAgent(static_cast<NavMeshAgent&>(behaviour));
}

void NavModule::OnBehaviourDisabled(Behaviour& behaviour) {
    state_->RemoveAgent(static_cast<NavMeshAgent&>(behaviour));
}

void NavModule::OnSceneLoadCompleted(Scene& /*scene*/) {
    // The mesh belongs to the scenes that are gone; the next agent that needs one builds it.
    state_->Clear();
}

}  // namespace Engine
