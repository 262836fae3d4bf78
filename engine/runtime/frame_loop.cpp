/*
 * Runs the engine's frame as a fixed sequence of stages and owns the modules that fill them.
 * Installing a module lets it append steps to the per-stage lists through ModuleSetup, then
 * subscribes it to scene reactions. RunFrame walks the stages, timing them when the profile is
 * running, and calls the steps of a stage in the order they were added. Everything shares one
 * Runtime, created on first use with the object model and the assets already installed. Modules
 * can be added only between frames.
 */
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
#include "engine/runtime/frame_plan.h"
#include "engine/runtime/frame_profile.h"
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
    // Because this module is installed first, its step runs ahead of any other module's step in
    // the same stage.
    void Install(ModuleSetup& setup) override {
        setup.RunIn(FrameStage::PendingStarts, "pending Starts", &ObjectModel::RunPendingStarts);
        setup.RunIn(FrameStage::FixedUpdate, "every FixedUpdate", &ObjectModel::RunFixedUpdate);
        setup.RunIn(FrameStage::Update, "every Update", &ObjectModel::RunUpdate);
        setup.RunIn(FrameStage::Routines, "routines due", &ObjectModel::ResumeRoutines);
        setup.RunIn(FrameStage::LateUpdate, "every LateUpdate", &ObjectModel::RunLateUpdate);
        setup.RunIn(FrameStage::EndOfFrameDestruction, "destructions due", &ObjectModel::RunEndOfFrame);
    }
    void Reset() override { ObjectModel::ResetForTests(); }
};

/// The assets' part, installed second.
class AssetsModule final : public EngineModule {
  public:
    [[nodiscard]] std::string_view name() const override { return "assets"; }
    void Install(ModuleSetup& setup) override {
        // This stage precedes the fixed-step loop in RunStages, so the restart already applies to
        // the frame in which the load completes.
        setup.RunIn(FrameStage::SceneLoadCompletion, "pending loads complete", [] {
            if (SceneManager::CompletePendingLoads()) {
                // The phase of the fixed steps is the old scene's: a scene plays the same whatever
                // ran before it.
                FrameClock::RestartFixedSteps();
            }
        });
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

// Zero-initialized entries would look like sections already made, as the code that uses them tests
// for a negative number.
constexpr std::array<int, FrameStageCount> MakeUnset() {
    std::array<int, FrameStageCount> unset{};
    unset.fill(-1);
    return unset;
}

/// Never destroyed: a module's state must not go during static destruction, where the log may be gone.
struct Runtime {
    // Each InstalledModule keeps a pointer to the first of these lists, so a Runtime must stay at
    // one address once a module is installed.
    std::array<std::vector<detail::StageStep>, FrameStageCount> stages;
    /// In install order; the object model and the assets first.
    std::vector<std::unique_ptr<detail::InstalledModule>> modules;
    bool inFrame = false;
    /// Whether the frame under way is timed (FrameProfile); decided as it begins.
    bool profiled = false;
    /// Each stage's section in the frame profile, once timed.
    std::array<int, FrameStageCount> stageSections = MakeUnset();
    int frameSection = -1;
};

EngineModule& Install(Runtime& runtime, const std::type_info& type, std::unique_ptr<EngineModule> module) {
    auto installed = std::make_unique<detail::InstalledModule>();
    installed->type = &type;
    installed->module = std::move(module);
    installed->stages = runtime.stages.data();
    detail::InstalledModule& record = *installed;
    // Recorded before its Install runs, so a lookup from there already finds it. The record is
    // held by pointer, so `record` stays valid even if the list grows meanwhile.
    runtime.modules.push_back(std::move(installed));
    ModuleSetup setup = record.Setup();
    record.module->Install(setup);
    // Subscribed last: the module hears no reaction until its own Install has finished.
    SceneListener::Add(*record.module);
    return *record.module;
}

Runtime& MakeRuntime() {
    auto* runtime = new Runtime();
    // Passes the runtime directly, because State() is still initializing its static and must not
    // be entered again. For the same reason RunIn reaches the lists through the module's record
    // and not through State().
    Install(*runtime, typeid(ObjectModelModule), std::make_unique<ObjectModelModule>());
    Install(*runtime, typeid(AssetsModule), std::make_unique<AssetsModule>());
    return *runtime;
}

Runtime& State() {
    static Runtime& runtime = MakeRuntime();
    return runtime;
}

// The profiled run of a stage, its sections made at their first use.
void RunStageTimed(FrameStage stage, std::vector<detail::StageStep>& steps) {
    Runtime& runtime = State();
    // A reference, so the section made below is stored in the runtime and reused in later frames.
    int& stageSection = runtime.stageSections[static_cast<std::size_t>(stage)];
    if (stageSection < 0) {
        stageSection = FrameProfile::Section(ToString(stage));
    }
    const FrameProfile::Timer stageTimer(stageSection);
    for (detail::StageStep& step : steps) {
        if (step.profileSection < 0) {
            step.profileSection =
                FrameProfile::Section(FrameProfile::Key(stage, step.module + ": " + step.name));
        }
        const FrameProfile::Timer stepTimer(step.profileSection);
        InvokeGuarded(step.label, step.run);
    }
}

void RunStage(FrameStage stage) {
    // Steps are added only outside frames (modules are installed between frames).
    std::vector<detail::StageStep>& steps = State().stages[static_cast<std::size_t>(stage)];
    if (State().profiled) {
        RunStageTimed(stage, steps);
        return;
    }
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
    // A copy's destructor would clear inFrame while the frame is still running.
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;
};

}  // namespace

// NOLINTNEXTLINE(readability-make-member-function-const): it adds to the module's stages
void ModuleSetup::RunIn(FrameStage stage, std::string_view name, std::function<void()> step) {
    std::string label(module_.module->name());
    label += ": ";
    label += ToString(stage);
    module_.stages[static_cast<std::size_t>(stage)].push_back(
        {std::move(label), std::string(module_.module->name()), std::string(name), std::move(step)});
}

void ModuleSetup::RegisterTypes(TypeRegistry::Module types) {
    TypeRegistry::Install(types);
}

namespace detail {

EngineModule& InstallModule(const std::type_info& type,
                            const std::function<std::unique_ptr<EngineModule>()>& make) {
    // The lookup comes before the assertion, so asking for an installed module inside a frame is
    // allowed. A new one is not: its steps could reallocate a list that RunStage is iterating.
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

namespace {

void RunStages(float dt) {
    FrameClock::BeginFrame(dt);
    RunStage(FrameStage::SceneLoadCompletion);
    RunStage(FrameStage::PendingStarts);
    while (FrameClock::BeginFixedStep()) {
        RunStage(FrameStage::FixedUpdate);
        RunStage(FrameStage::PhysicsStep);
    }
    // Relies on the enum's order: a stage added from InputSnapshot onwards runs without a change
    // here, while one placed earlier needs its own call above.
    for (int stage = static_cast<int>(FrameStage::InputSnapshot); stage < FrameStageCount; ++stage) {
        RunStage(static_cast<FrameStage>(stage));
    }
}

}  // namespace

void RunFrame(float dt) {
    const FrameGuard guard;
    Runtime& runtime = State();
    // Read once, so a profile started or stopped by a step takes effect from the next frame and no
    // frame is half timed.
    runtime.profiled = FrameProfile::running();
    if (!runtime.profiled) {
        RunStages(dt);
        return;
    }
    if (runtime.frameSection < 0) {
        runtime.frameSection = FrameProfile::Section(FrameProfile::FrameKey);
    }
    {
        // The inner block ends the frame's timer before EndFrame is called.
        const FrameProfile::Timer frameTimer(runtime.frameSection);
        RunStages(dt);
    }
    FrameProfile::EndFrame();
}

FramePlan FramePlan::OfInstalledModules() {
    FramePlan plan;
    const Runtime& runtime = State();
    for (int stage = 0; stage < FrameStageCount; ++stage) {
        Stage planned;
        planned.stage = static_cast<FrameStage>(stage);
        // A stage without steps still enters the plan, with an empty list.
        for (const detail::StageStep& step : runtime.stages[static_cast<std::size_t>(stage)]) {
            planned.steps.push_back({step.module, step.name});
        }
        plan.stages.push_back(std::move(planned));
    }
    return plan;
}

void ResetForTests() {
    Runtime& runtime = State();
    ZELTO_ASSERT(!runtime.inFrame, "ResetForTests called from inside a frame");
    // Destruction comes first, while the modules still have the state their reactions work on. The
    // resets then follow install order, and the modules and their steps stay installed.
    ObjectModel::DestroyEverything();
    for (const std::unique_ptr<detail::InstalledModule>& installed : runtime.modules) {
        installed->module->Reset();
    }
    Time::ResetForTests();
}

}  // namespace Engine
