#include "integration/easy_level_controller.h"

#include "base/assert.h"
#include "ecs/world/dtime.h"
#include "engine/core/time.h"
#include "engine/core/type_name.h"
#include "engine/runtime/engine_module.h"
#include "engine/scene/callbacks.h"
#include "integration/integration_module.h"
#include "integration/systems/replay_system.h"

#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Zelto::ZeltoEcsIntegration {

EasyLevelController::EasyLevelController() = default;

EasyLevelController::~EasyLevelController() = default;

void EasyLevelController::Awake() {
    gameWorld_ = std::make_unique<Ecs::World>();
    systemManager_ = std::make_unique<Ecs::SystemManager>(*gameWorld_);
    // A system that throws is logged and counted like a behaviour callback, and the others still run.
    systemManager_->SetStepErrorHandler(
        [](Ecs::System& system, std::string_view step, std::exception_ptr error) {
            const std::string what = Engine::TypeNameOf(typeid(system)) + "." + std::string(step);
            (void)Engine::InvokeGuarded(what, [&error] { std::rethrow_exception(error); });
        });
    // After the two are made, so the other callbacks find them even when this check fires.
    ZELTO_ASSERT(Engine::FindModule<IntegrationModule>() != nullptr,
                 "a level needs the IntegrationModule installed (Engine::InstallModule)");
    AddSystems();
    record = true;
    OnInject();
    ZELTO_ASSERT(record || replaySystem != nullptr, "playback mode needs a replay system");
    // A replay system without a recording to play records instead: the level is driven live, or no
    // system would run while physics went on.
    if (!record && replaySystem->record) {
        record = true;
    }
    systemManager_->Awake();
}

void EasyLevelController::Start() {
    systemManager_->Start();
}

void EasyLevelController::FixedUpdate() {
    if (record) {
        Ecs::DTime::fixedDeltaTime = Engine::Time::fixedDeltaTime();
        systemManager_->FixedUpdate();
    }
}

void EasyLevelController::Update() {
    if (record) {
        Ecs::DTime::deltaTime = Engine::Time::deltaTime();
        systemManager_->Update();
    } else {
        replaySystem->ReplayUpdate();
    }
}

void EasyLevelController::LateUpdate() {
    if (record) {
        systemManager_->LateUpdate();
    } else {
        replaySystem->ReplayLateUpdate();
    }
}

void EasyLevelController::OnDestroy() {
    gameWorld_->Destroy();
    // Objects of the scene, and the scene's own teardown, may still test handles into the world.
    if (auto* module = Engine::FindModule<IntegrationModule>()) {
        module->Retain(Engine::Ref<EasyLevelController>(this));
    }
}

}  // namespace Zelto::ZeltoEcsIntegration
