/*
 * Connects the integration to the engine: Install hands over the type registration function, and
 * controllers given to Retain pile up in one list until a completed scene load or a reset empties
 * it.
 */
#include "integration/integration_module.h"

#include "integration/easy_level_controller.h"
#include "integration/register_types.h"

#include <utility>

namespace Zelto::ZeltoEcsIntegration {

IntegrationModule::IntegrationModule() = default;

IntegrationModule::~IntegrationModule() = default;

void IntegrationModule::Install(Engine::ModuleSetup& setup) {
    setup.RegisterTypes(&RegisterTypes);
}

void IntegrationModule::OnSceneLoadCompleted(Engine::Scene& /*scene*/) {
    retired_.clear();
}

void IntegrationModule::Reset() {
    retired_.clear();
}

void IntegrationModule::Retain(Engine::Ref<EasyLevelController> controller) {
    retired_.push_back(std::move(controller));
}

}  // namespace Zelto::ZeltoEcsIntegration
