#include "engine/runtime/frame_loop.h"

#include "base/assert.h"
#include "engine/assets/layer_names.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/assets/type_registry.h"
#include "engine/core/frame_clock.h"
#include "engine/core/time.h"
#include "engine/runtime/detail/installed_module.h"
#include "engine/runtime/engine_module.h"
#include "engine/scene/callbacks.h"
#include "engine/scene/object_model.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
namespace {

/// The object model's part of the frame, installed first.
class ObjectModelModule final : public EngineModule {
  public:
    [[nodiscard]] std::string_view name() const override { return "scene"; }
    void Install(ModuleSetup& setup) override {
        setup.RunIn(FrameStage::PendingStarts, &ObjectModel::RunPendingStarts);
        setup.RunIn(FrameStage::FixedUpdate, &ObjectModel::RunFixedUpdate);
        setup.RunIn(FrameStage::Update, &ObjectModel::RunUpdate);
        setup.RunIn(FrameStage::Routines, &ObjectModel::ResumeRoutines);
        setup.RunIn(FrameStage::LateUpdate, &ObjectModel::RunLateUpdate);
        setup.RunIn(FrameStage::EndOfFrameDestruction, &ObjectModel::RunEndOfFrame);
    }
    void Reset() override { ObjectModel::ResetForTests(); }
};

/// The assets' part, installed second.
class AssetsModule final : public EngineModule {
  public:
    [[nodiscard]] std::string_view name() const override { return "assets"; }
    void Install(ModuleSetup& setup) override {
        setup.RunIn(FrameStage::SceneLoadCompletion, &SceneManager::CompletePendingLoads);
    }
    void Reset() override {
        SceneManager::ResetForTests();
        // Before the registrations: unloading a template lets go of its behaviours' references through
        // their registered field lists.
        Resources::ResetForTests();
        TypeRegistry::ResetForTests();
        LayerNames::ResetForTests();
    }
};

/// Never destroyed: a module's state must not go during static destruction, where the log may be gone.
struct Runtime {
    std::array<std::vector<detail::StageStep>, FrameStageCount> stages;
    /// In install order; the object model and the assets first.
    std::vector<std::unique_ptr<detail::InstalledModule>> modules;
    bool inFrame = false;
};

EngineModule& Install(Runtime& runtime, const std::type_info& type, std::unique_ptr<EngineModule> module) {
    auto installed = std::make_unique<detail::InstalledModule>();
    installed->type = &type;
    installed->module = std::move(module);
    installed->stages = runtime.stages.data();
    detail::InstalledModule& record = *installed;
    runtime.modules.push_back(std::move(installed));
    ModuleSetup setup = record.Setup();
    record.module->Install(setup);
    SceneListener::Add(*record.module);
    return *record.module;
}

Runtime& MakeRuntime() {
    auto* runtime = new Runtime();
    Install(*runtime, typeid(ObjectModelModule), std::make_unique<ObjectModelModule>());
    Install(*runtime, typeid(AssetsModule), std::make_unique<AssetsModule>());
    return *runtime;
}

Runtime& State() {
    static Runtime& runtime = MakeRuntime();
    return runtime;
}

void RunStage(FrameStage stage) {
    // Steps are added only outside frames (modules are installed between frames).
    const std::vector<detail::StageStep>& steps = State().stages[static_cast<std::size_t>(stage)];
    for (const detail::StageStep& step : steps) {
        InvokeGuarded(step.label, step.run);
    }
}

/// Marks the frame as running, however it ends.
class FrameGuard {
  public:
    FrameGuard() {
        ZELTO_ASSERT(!State().inFrame, "RunFrame called from inside a frame");
        State().inFrame = true;
    }
    ~FrameGuard() { State().inFrame = false; }
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;
};

}  // namespace

// NOLINTNEXTLINE(readability-make-member-function-const): it adds to the module's stages
void ModuleSetup::RunIn(FrameStage stage, std::function<void()> step) {
    std::string label(module_.module->name());
    label += ": ";
    label += ToString(stage);
    module_.stages[static_cast<std::size_t>(stage)].push_back({std::move(label), std::move(step)});
}

void ModuleSetup::RegisterTypes(TypeRegistry::Module types) {
    TypeRegistry::Install(types);
}

namespace detail {

EngineModule& InstallModule(const std::type_info& type,
                            const std::function<std::unique_ptr<EngineModule>()>& make) {
    if (EngineModule* installed = FindModule(type)) {
        return *installed;
    }
    Runtime& runtime = State();
    ZELTO_ASSERT(!runtime.inFrame, "installing an engine module from inside a frame");
    return Install(runtime, type, make());
}

EngineModule* FindModule(const std::type_info& type) noexcept {
    for (const std::unique_ptr<InstalledModule>& installed : State().modules) {
        if (*installed->type == type) {
            return installed->module.get();
        }
    }
    return nullptr;
}

}  // namespace detail

void RunFrame(float dt) {
    const FrameGuard guard;
    FrameClock::BeginFrame(dt);
    RunStage(FrameStage::SceneLoadCompletion);
    RunStage(FrameStage::PendingStarts);
    while (FrameClock::BeginFixedStep()) {
        RunStage(FrameStage::FixedUpdate);
        RunStage(FrameStage::PhysicsStep);
    }
    for (int stage = static_cast<int>(FrameStage::InputSnapshot); stage < FrameStageCount; ++stage) {
        RunStage(static_cast<FrameStage>(stage));
    }
}

void ResetForTests() {
    Runtime& runtime = State();
    ZELTO_ASSERT(!runtime.inFrame, "ResetForTests called from inside a frame");
    ObjectModel::DestroyEverything();
    for (const std::unique_ptr<detail::InstalledModule>& installed : runtime.modules) {
        installed->module->Reset();
    }
    Time::ResetForTests();
}

}  // namespace Engine
