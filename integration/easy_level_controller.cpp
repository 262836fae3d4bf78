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

#include <array>
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Zelto::ZeltoEcsIntegration {
namespace {

/// Times the systems' frame steps into the frame profile: one section per system and stage where
/// its class has that step, and one for the delayed calls of all of them.
class SystemTimes {
  public:
    explicit SystemTimes(std::vector<std::pair<const Ecs::System*, SystemSteps>> steps)
        : steps_(std::move(steps)),
          delayedCalls_(Engine::FrameProfile::Section(EasyLevelController::DelayedCallsProfileKey())) {}

    void Observe(const Ecs::System& system, std::string_view step, bool done) {
        if (!Engine::FrameProfile::running()) {
            return;
        }
        const int section = SectionOf(system, step);
        if (section == Untimed) {
            return;
        }
        if (!done) {
            start_ = Engine::FrameProfile::Clock::now();
            return;
        }
        if (start_) {
            Engine::FrameProfile::Add(section, Engine::FrameProfile::Clock::now() - *start_);
            start_.reset();
        }
    }

  private:
    static constexpr int Untimed = -1;
    using Sections = std::array<int, EasyLevelController::SystemStages.size()>;

    int SectionOf(const Ecs::System& system, std::string_view step) {
        if (step == "CallLater") {
            return delayedCalls_;
        }
        // The manager names its steps as the stages that run them are named; the steps outside frames
        // (Awake, Start, OnDestroy) are not timed.
        const auto& stages = EasyLevelController::SystemStages;
        for (std::size_t i = 0; i < stages.size(); ++i) {
            if (step == Engine::ToString(stages[i])) {
                return SectionsOf(system)[i];
            }
        }
        return Untimed;
    }

    const Sections& SectionsOf(const Ecs::System& system) {
        const auto found = sections_.find(&system);
        if (found != sections_.end()) {
            return found->second;
        }
        const std::string name = EasyLevelController::SystemClassName(typeid(system));
        const SystemSteps steps = StepsOf(system);
        Sections sections{};
        for (std::size_t i = 0; i < sections.size(); ++i) {
            const Engine::FrameStage stage = EasyLevelController::SystemStages[i];
            sections[i] =
                steps.HasStepIn(stage)
                    ? Engine::FrameProfile::Section(EasyLevelController::SystemProfileKey(stage, name))
                    : Untimed;
        }
        return sections_.emplace(&system, sections).first->second;
    }

    // A system added to the manager directly may have any step.
    SystemSteps StepsOf(const Ecs::System& system) const {
        for (const auto& [known, steps] : steps_) {
            if (known == &system) {
                return steps;
            }
        }
        return SystemSteps::Every();
    }

    std::vector<std::pair<const Ecs::System*, SystemSteps>> steps_;
    int delayedCalls_;
    std::unordered_map<const Ecs::System*, Sections> sections_;
    std::optional<Engine::FrameProfile::Clock::time_point> start_;
};

}  // namespace

std::string EasyLevelController::SystemClassName(const std::type_info& systemClass) {
    std::string name = Engine::TypeNameOf(systemClass);
    if (const std::size_t colons = name.rfind("::"); colons != std::string::npos) {
        name.erase(0, colons + 2);
    }
    return name;
}

std::string EasyLevelController::SystemProfileKey(Engine::FrameStage stage, std::string_view systemName) {
    return Engine::FrameProfile::Key(stage, "system " + std::string(systemName));
}

std::string EasyLevelController::DelayedCallsProfileKey() {
    return Engine::FrameProfile::Key(Engine::FrameStage::Update, "systems' delayed calls");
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
        systemManager_->SetStepObserver([times = std::make_shared<SystemTimes>(systemSteps_)](
                                            const Ecs::System& system, std::string_view step, bool done) {
            times->Observe(system, step, done);
        });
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

void EasyLevelController::AddSystem(std::unique_ptr<Ecs::System> system, int groupFlags, SystemSteps steps) {
    systemSteps_.emplace_back(system.get(), steps);
    systemManager_->AddSystem(std::move(system), groupFlags);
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
