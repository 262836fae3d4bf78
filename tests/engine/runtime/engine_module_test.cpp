/*
 * Checks how a module takes part in the engine: the stages its steps run in, the reactions it
 * hears, and what installing, resetting and failing do to it. A test area adds a note to every
 * stage and writes into the same Calls() list as the Recorder behaviours, so one list shows how
 * the module's work and the objects' callbacks interleave. The area stays installed while tests
 * come and go, so its state is switched on by the fixture and put back by Reset. Most tests clear
 * the list after building their scene and then compare what one frame or one reset adds to it.
 */
#include "engine/runtime/engine_module.h"

#include "engine/assets/scene_manager.h"
#include "engine/assets/type_registry.h"
#include "engine/core/log.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/frame_plan.h"
#include "engine/scene/callbacks.h"
#include "engine/scene/destroy.h"
#include "engine/scene/find.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "tests/engine/scene/probe.h"
#include "tests/engine/scene/recorder.h"
#include "tests/engine/scene/temp_assets.h"
#include "tests/support/assertion_failure.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::Calls;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Testing::Recorder;

/// A component of the test area, registered by its module.
class Gadget final : public Behaviour {
  public:
    int charge = 0;
    ZELTO_REFLECT(Gadget, (), (charge))
};

void RegisterGadgets() {
    TypeRegistry::Register<Gadget>("Gadget");
}

/// An area that writes every stage it runs in and every reaction it hears to Calls(), while a test
/// listens. Installed once for the program, like a real area; its state is `listening` and
/// `resets`, which its Reset puts back.
class TestArea final : public EngineModule {
  public:
    [[nodiscard]] std::string_view name() const override { return "test area"; }

    void Install(ModuleSetup& setup) override {
        // One note step per stage, so the list shows each stage being reached. The step captures
        // the stage by value, since it runs long after this loop has ended.
        for (int stage = 0; stage < FrameStageCount; ++stage) {
            const auto named = static_cast<FrameStage>(stage);
            setup.RunIn(named, "note",
                        [this, named] { Note(std::string("area ") + std::string(ToString(named))); });
        }
        // Added after the notes, so within Update it runs second: the note is written even in a
        // frame where this step throws. The frame plan test relies on the same order.
        setup.RunIn(FrameStage::Update, "may throw", [this] {
            if (throwInUpdate) {
                throw std::runtime_error("area step failed");
            }
        });
        setup.RegisterTypes(&RegisterGadgets);
        // Lets a test tell a real installation from a later InstallModule call that only hands
        // back the existing area.
        ++installs;
    }

    void OnBehaviourEnabled(Behaviour& behaviour) override { Note("area enabled " + LabelOf(behaviour)); }
    void OnBehaviourDisabled(Behaviour& behaviour) override { Note("area disabled " + LabelOf(behaviour)); }
    void OnBehaviourDestroyed(Behaviour& behaviour) override {
        // The suffix records whether the behaviour can still reach its object when the module
        // hears of its end.
        Note("area destroyed " + LabelOf(behaviour) + (behaviour.sceneObject() ? " on its object" : ""));
    }
    void OnLayerChanged(SceneObject& object, int previousLayer) override {
        Note("area layer of " + object.name() + " " + std::to_string(previousLayer) + " -> " +
             std::to_string(object.layer()));
    }
    void OnSceneLoadCompleted(Scene& scene) override {
        // The suffix records whether the loaded scene is already the active one when the module is
        // told.
        Note("area loaded " + scene.path() + (SceneManager::GetActiveScene() == &scene ? " (active)" : ""));
    }

    void Reset() override {
        // Every object is gone when the area resets; what it heard of their end came first.
        resetSawObjects = static_cast<bool>(FindFirstActive<Behaviour>());
        // Cleared only now, after the objects have gone, so a listening area still notes their end
        // before it falls silent.
        listening = false;
        throwInUpdate = false;
        ++resets;
    }

    bool listening = false;
    bool throwInUpdate = false;
    bool resetSawObjects = false;
    int installs = 0;
    int resets = 0;

  private:
    // Recorder and Probe carry a label chosen by the test; any other behaviour is named by its
    // type.
    static std::string LabelOf(const Behaviour& behaviour) {
        if (const auto* recorder = dynamic_cast<const Recorder*>(&behaviour)) {
            return recorder->label;
        }
        if (const auto* probe = dynamic_cast<const Testing::Probe*>(&behaviour)) {
            return probe->label;
        }
        return behaviour.TypeName();
    }
    // Silent unless a test listens, because the area stays installed and would otherwise write
    // into lists that do not expect it.
    void Note(std::string text) const {
        if (listening) {
            Calls().push_back(std::move(text));
        }
    }
};

class EngineModuleTest : public ::testing::Test {
  public:
    // Stops the notes as soon as the test is over; the area itself outlives the fixture.
    ~EngineModuleTest() override { area_.listening = false; }

  protected:
    // Installs the area on first use and gets the same instance afterwards, so counters such as
    // resets run on from test to test.
    EngineModuleTest() : area_(InstallModule<TestArea>()) {
        TypeRegistry::Install(&Testing::RegisterProbeTypes);
        area_.listening = true;
    }

    TestArea& area_;
};

TEST_F(EngineModuleTest, IsInstalledOnceAndFoundByType) {
    EXPECT_EQ(&InstallModule<TestArea>(), &area_);
    EXPECT_EQ(FindModule<TestArea>(), &area_);
    EXPECT_EQ(area_.installs, 1);
}

TEST_F(EngineModuleTest, RunsItsStepsInTheNamedStagesAfterTheObjectModelsOwn) {
    SceneObject::Create("Root")->AddBehaviour<Recorder>("r");
    // Drops the Awake and enable entries from creating the object, so the list holds the frame
    // alone.
    Calls().clear();

    RunFrame(0.04f);  // two fixed steps

    // What one fixed step adds. At 0.02 s a step, the frame of 0.04 s runs it twice, between the
    // pending Starts and the input stage.
    const std::vector<std::string> fixedStep = {"r.FixedUpdate", "area FixedUpdate", "area PhysicsStep"};
    std::vector<std::string> expected = {"area SceneLoadCompletion", "r.Start", "area PendingStarts"};
    expected.insert(expected.end(), fixedStep.begin(), fixedStep.end());
    expected.insert(expected.end(), fixedStep.begin(), fixedStep.end());
    // Where both take part in a stage, the object's callback stands before the area's note:
    // r.Update, then area Update.
    expected.insert(expected.end(), {"area InputSnapshot", "area UIEventDispatch", "r.Update", "area Update",
                                     "area Routines", "area Animators", "r.LateUpdate", "area LateUpdate",
                                     "area EndOfFrameDestruction", "area Rendering"});
    EXPECT_THAT(Calls(), ElementsAreArray(expected));
}

TEST_F(EngineModuleTest, TheFramePlanListsEveryStageInRunOrderWithItsStepsByModuleAndName) {
    // One row per stage, in the numeric order of FrameStage. Rows with the area alone are stages
    // where the engine has no step of its own. Another installed module with steps would add to
    // these rows.
    const std::vector<std::vector<std::string>> expected = {
        {"assets: pending loads complete", "test area: note"},
        {"scene: pending Starts", "test area: note"},
        {"scene: every FixedUpdate", "test area: note"},
        {"test area: note"},
        {"test area: note"},
        {"test area: note"},
        {"scene: every Update", "test area: note", "test area: may throw"},
        {"scene: routines due", "test area: note"},
        {"test area: note"},
        {"scene: every LateUpdate", "test area: note"},
        {"scene: destructions due", "test area: note"},
        {"test area: note"},
    };
    const FramePlan plan = FramePlan::OfInstalledModules();
    ASSERT_EQ(plan.stages.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const FramePlan::Stage& stage = plan.stages[i];
        SCOPED_TRACE(std::string(ToString(stage.stage)));
        // The plan must be in enum order, or the row compared below would belong to a different
        // stage.
        EXPECT_EQ(static_cast<std::size_t>(stage.stage), i);
        std::vector<std::string> steps;
        for (const FramePlan::Step& step : stage.steps) {
            steps.push_back(step.module + ": " + step.name);
        }
        EXPECT_EQ(steps, expected[i]);
    }
}

TEST_F(EngineModuleTest, HearsBehavioursStartAndStopRunningLayerChangesAndDestruction) {
    const Ref<SceneObject> root = SceneObject::Create("Root");
    const Ref<SceneObject> child = SceneObject::Create("Child", root->transform());
    const Ref<Recorder> recorder = child->AddBehaviour<Recorder>("r");
    // Off and on again gives a full pair of reactions, but no Start: that waits for the frame.
    recorder->SetEnabled(false);
    recorder->SetEnabled(true);
    // Stops the child's behaviour through its parent; the recorder itself stays enabled and
    // resumes when the root is active again.
    root->SetActive(false);
    child->SetLayer(8);
    // The same layer a second time is no change, so only one layer entry is expected. The first
    // was heard although the object was inactive.
    child->SetLayer(8);
    root->SetActive(true);
    // Only marks the object. In the frame that follows, r still starts and updates, and goes in
    // the end-of-frame stage, where the module hears of the destruction after r's own OnDestroy.
    Destroy(root);
    RunFrame(0.0f);

    EXPECT_THAT(
        Calls(),
        ElementsAre("r.Awake", "area enabled r", "r.OnEnable", "area disabled r", "r.OnDisable",
                    "area enabled r", "r.OnEnable", "area disabled r", "r.OnDisable",
                    "area layer of Child 0 -> 8", "area enabled r", "r.OnEnable",
                    // the frame
                    "area SceneLoadCompletion", "r.Start", "area PendingStarts", "area InputSnapshot",
                    "area UIEventDispatch", "r.Update", "area Update", "area Routines", "area Animators",
                    "r.LateUpdate", "area LateUpdate", "area disabled r", "r.OnDisable", "r.OnDestroy",
                    "area destroyed r on its object", "area EndOfFrameDestruction", "area Rendering"));
}

TEST_F(EngineModuleTest, HearsOfDormantBehavioursOnlyWhenTheyAreDestroyed) {
    const Ref<SceneObject> asleep = SceneObject::Create("Asleep");
    // Inactive before the recorder is added, so the recorder never wakes. It therefore gets no
    // callbacks of its own at the end, and the module's notice is the only entry.
    asleep->SetActive(false);
    asleep->AddBehaviour<Recorder>("never");
    Calls().clear();

    ResetForTests();

    EXPECT_THAT(Calls(), ElementsAre("area destroyed never on its object"));
}

TEST_F(EngineModuleTest, IsToldOfACompletedSceneLoadBeforeTheSceneWakes) {
    const Testing::TempAssets assets;
    assets.Write("scenes/next",
                 R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "a"}]}]})");
    SceneObject::Create("Old")->AddBehaviour<Recorder>("old");
    (void)SceneManager::LoadSceneAsync("scenes/next");
    area_.listening = false;
    Calls().clear();
    area_.listening = true;

    // The load completes in the first stage of this frame. Only the first seven entries are
    // compared, from the end of the old scene to the new one's waking; the module's notice falls
    // between the two.
    RunFrame(0.0f);

    // The old scene is gone, the new one active, and none of its objects awake yet.
    EXPECT_THAT(
        std::vector<std::string>(Calls().begin(), Calls().begin() + 7),
        ElementsAre("area disabled old", "old.OnDisable", "old.OnDestroy", "area destroyed old on its object",
                    "area loaded scenes/next (active)", "a.Awake", "area enabled a"));
}

TEST_F(EngineModuleTest, AnExceptionFromAStepIsLoggedAndCountedAndTheFrameGoesOn) {
    area_.throwInUpdate = true;
    SceneObject::Create("Root")->AddBehaviour<Recorder>("r");
    const LogCapture log;
    Calls().clear();

    RunFrame(0.0f);

    // The message names the module, the stage and the exception's text, and the single error is
    // also counted.
    EXPECT_THAT(log.Messages(LogLevel::Error), ElementsAre("test area: Update threw: area step failed"));
    EXPECT_EQ(CallbackErrorCount(), 1);
    // One entry from an object and one from the module, both from later stages, show that the
    // frame ran on to its end.
    EXPECT_THAT(Calls(), ::testing::Contains("r.LateUpdate"));
    EXPECT_THAT(Calls(), ::testing::Contains("area Rendering"));
}

TEST_F(EngineModuleTest, ResetsAfterEveryObjectIsGoneAndKeepsItsTypes) {
    SceneObject::Create("Root")->AddBehaviour<Recorder>("r");
    // Earlier tests have reset the area as well, so the count is compared with this starting value
    // and not with a fixed number.
    const int resets = area_.resets;
    Calls().clear();

    ResetForTests();

    EXPECT_EQ(area_.resets, resets + 1);
    EXPECT_FALSE(area_.resetSawObjects);
    // Reset put the flag back, yet the entries below are there: the objects ended while the area
    // was still listening.
    EXPECT_FALSE(area_.listening);
    EXPECT_THAT(Calls(), ElementsAre("area disabled r", "r.OnDisable", "r.OnDestroy",
                                     "area destroyed r on its object"));
    // What the module registered is kept for the program's life.
    ASSERT_NE(TypeRegistry::Find("Gadget"), nullptr);
    EXPECT_EQ(TypeRegistry::Find(typeid(Gadget)), TypeRegistry::Find("Gadget"));
}

TEST_F(EngineModuleTest, IsNotInstalledNorTheFrameRunOrResetFromInsideAFrame) {
    ZELTO_SKIP_WITHOUT_CHECKS();
    // A type local to this test, so nothing else can have installed it and an empty FindModule
    // below can only mean the refusal held.
    class Inner final : public EngineModule {
      public:
        [[nodiscard]] std::string_view name() const override { return "inner"; }
        void Install(ModuleSetup& /*setup*/) override {}
    };
    const Ref<Recorder> recorder = SceneObject::Create("Root")->AddBehaviour<Recorder>("r");
    int checked = 0;
    // EXPECT_THROW catches each refusal inside the callback, so Update returns normally and the
    // frame is not counted as failed.
    recorder->hook = [&checked](std::string_view callback) {
        if (callback == "Update") {
            EXPECT_THROW(RunFrame(0.0f), Zelto::TestSupport::AssertionFailure);
            EXPECT_THROW(ResetForTests(), Zelto::TestSupport::AssertionFailure);
            EXPECT_THROW((void)InstallModule<Inner>(), Zelto::TestSupport::AssertionFailure);
            ++checked;
        }
    };
    area_.listening = false;

    RunFrame(0.0f);

    // Guards against passing without having checked anything, which would happen if the hook never
    // ran.
    EXPECT_EQ(checked, 1);
    EXPECT_EQ(FindModule<Inner>(), nullptr);
    // The refused re-entry left the frame loop usable.
    RunFrame(0.0f);
    EXPECT_EQ(checked, 2);
    // The hook refers to a local of this test, while the recorder lives on until the next reset
    // and would call it again during teardown.
    recorder->hook = nullptr;
}

}  // namespace
}  // namespace Engine
