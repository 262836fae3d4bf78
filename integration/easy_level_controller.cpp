#include "integration/easy_level_controller.h"

#include "base/assert.h"
#include "ecs/world/dtime.h"
#include "engine/core/time.h"
#include "engine/core/type_name.h"
#include "engine/runtime/engine_module.h"
#include "engine/runtime/frame_profile.h"
#include "engine/scene/callbacks.h"
#include "integration/integration_module.h"
#include "integration/systems/replay_system.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

namespace Zelto::ZeltoEcsIntegration {
namespace {

/// Times the systems' frame steps into the frame profile, one section per system and stage.
class SystemTimes {
  public:
    void Observe(const Ecs::System& system, std::string_view step, bool done) {
        const std::optional<std::size_t> stage = StageOf(step);
        if (!stage || !Engine::FrameProfile::running()) {
            return;
        }
        if (!done) {
            start_ = Engine::FrameProfile::Clock::now();
            return;
        }
        if (start_) {
            Engine::FrameProfile::Add(SectionsOf(system)[*stage],
                                      Engine::FrameProfile::Clock::now() - *start_);
            start_.reset();
        }
    }

  private:
    using Sections = std::array<int, EasyLevelController::SystemStages.size()>;

    // Where a pass's step runs among SystemStages; none for the steps outside frames (Awake, Start,
    // OnDestroy).
    static std::optional<std::size_t> StageOf(std::string_view step) {
        if (step == "FixedUpdate") {
            return 0;
        }
        if (step == "Update" || step == "CallLater") {
            return 1;
        }
        if (step == "LateUpdate") {
            return 2;
        }
        return std::nullopt;
    }

    const Sections& SectionsOf(const Ecs::System& system) {
        const auto found = sections_.find(&system);
        if (found != sections_.end()) {
            return found->second;
        }
        std::string name = Engine::TypeNameOf(typeid(system));
        if (const std::size_t colons = name.rfind("::"); colons != std::string::npos) {
            name.erase(0, colons + 2);
        }
        Sections sections{};
        for (std::size_t i = 0; i < sections.size(); ++i) {
            sections[i] = Engine::FrameProfile::Section(
                EasyLevelController::SystemProfileKey(EasyLevelController::SystemStages[i], name));
        }
        return sections_.emplace(&system, sections).first->second;
    }

    std::unordered_map<const Ecs::System*, Sections> sections_;
    std::optional<Engine::FrameProfile::Clock::time_point> start_;
};

}  // namespace

std::string EasyLevelController::SystemProfileKey(Engine::FrameStage stage, std::string_view systemName) {
    return Engine::FrameProfile::Key(stage, "system " + std::string(systemName));
}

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
    if (Engine::FrameProfile::running()) {
        systemManager_->SetStepObserver(
            [times = std::make_shared<SystemTimes>()](const Ecs::System& system, std::string_view step,
                                                      bool done) { times->Observe(system, step, done); });
    }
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
