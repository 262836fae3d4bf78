// The frame steps reach the running behaviours in scene order, whatever joined, left or moved since the
// last frame, and a type's missing step leaves its other steps alone.
#include "engine/runtime/frame_loop.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/engine/scene/recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
namespace {

using Testing::Calls;
using ::testing::ElementsAreArray;
using Testing::Recorder;

/// One fixed step a frame.
constexpr float FrameSeconds = 0.02f;

/// The calls of `step` ("Update") in `calls`, by label.
std::vector<std::string> Reached(const std::vector<std::string>& calls, std::string_view step) {
    std::vector<std::string> labels;
    for (const std::string& call : calls) {
        const std::size_t dot = call.rfind('.');
        if (dot != std::string::npos && std::string_view(call).substr(dot + 1) == step) {
            labels.push_back(call.substr(0, dot));
        }
    }
    return labels;
}

/// Behaviours after b on b's object, so that a newcomer is placed among many.
constexpr int FillerCount = 40;

/// `labels` with "f..." standing for the fillers.
std::vector<std::string> Expand(const std::vector<std::string>& labels) {
    std::vector<std::string> expanded;
    for (const std::string& label : labels) {
        if (label == "f...") {
            expanded.insert(expanded.end(), FillerCount, "f");
        } else {
            expanded.push_back(label);
        }
    }
    return expanded;
}

struct Roots {
    Ref<SceneObject> a, b, c;
    Ref<Recorder> ra, rb, rc;
};

TEST(StepOrder, AChangeMadeDuringUpdateKeepsEachStepInSceneOrder) {
    struct Case {
        const char* change;
        /// Done once, from a's Update.
        std::function<void(Roots&)> apply;
        /// Every step of the next frame, in this order.
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"a behaviour added to a child of the first root",
         [](Roots& roots) {
             const Ref<SceneObject> child = SceneObject::Create("Child", roots.a->transform());
             child->AddBehaviour<Recorder>("n");
         },
         {"a", "n", "b", "f...", "c"}},
        {"a behaviour added to a child of the last root",
         [](Roots& roots) {
             const Ref<SceneObject> child = SceneObject::Create("Child", roots.c->transform());
             child->AddBehaviour<Recorder>("n");
         },
         {"a", "b", "f...", "c", "n"}},
        {"a behaviour disabled and enabled again",
         [](Roots& roots) {
             roots.rb->SetEnabled(false);
             roots.rb->SetEnabled(true);
         },
         {"a", "b", "f...", "c"}},
        {"an object deactivated and activated again",
         [](Roots& roots) {
             roots.b->SetActive(false);
             roots.b->SetActive(true);
         },
         {"a", "b", "f...", "c"}},
        {"the last root moved under the first",
         [](Roots& roots) { roots.c->transform()->SetParent(roots.a->transform()); },
         {"a", "c", "b", "f..."}},
        {"the first root moved to the end",
         [](Roots& roots) { roots.a->transform()->SetSiblingIndex(2); },
         {"b", "f...", "c", "a"}},
        {"a behaviour disabled", [](Roots& roots) { roots.rb->SetEnabled(false); }, {"a", "f...", "c"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.change);
        ResetForTests();
        Roots roots;
        roots.a = SceneObject::Create("A");
        roots.b = SceneObject::Create("B");
        roots.c = SceneObject::Create("C");
        roots.ra = roots.a->AddBehaviour<Recorder>("a");
        roots.rb = roots.b->AddBehaviour<Recorder>("b");
        roots.rc = roots.c->AddBehaviour<Recorder>("c");
        for (int i = 0; i < FillerCount; ++i) {
            roots.b->AddBehaviour<Recorder>("f");
        }
        RunFrame(FrameSeconds);
        bool changed = false;
        roots.ra->hook = [&test, &roots, &changed](std::string_view callback) {
            if (callback == "Update" && !changed) {
                changed = true;
                test.apply(roots);
            }
        };
        RunFrame(FrameSeconds);
        Calls().clear();

        RunFrame(FrameSeconds);

        for (const char* step : {"FixedUpdate", "Update", "LateUpdate"}) {
            SCOPED_TRACE(step);
            EXPECT_THAT(Reached(Calls(), step), ElementsAreArray(Expand(test.expected)));
        }
        roots.ra->hook = nullptr;
    }
}

/// Has a LateUpdate of its own and no other step.
class LateOnly final : public Behaviour {
  public:
    int lateUpdates = 0;

  protected:
    void LateUpdate() override { ++lateUpdates; }
};

/// Takes the steps it lacks from its base: only FixedUpdate is its own.
class FixedToo final : public Recorder {
  public:
    FixedToo() : Recorder("fixed") {}
    int fixedUpdates = 0;

  protected:
    void FixedUpdate() override { ++fixedUpdates; }
};

TEST(StepOrder, AStepATypeLacksLeavesItsOtherStepsRunning) {
    const Ref<SceneObject> object = SceneObject::Create("Object");
    const Ref<LateOnly> late = object->AddBehaviour<LateOnly>();
    const Ref<FixedToo> fixed = object->AddBehaviour<FixedToo>();
    for (int frame = 0; frame < 3; ++frame) {
        RunFrame(FrameSeconds);
    }
    late->SetEnabled(false);
    late->SetEnabled(true);
    RunFrame(FrameSeconds);

    EXPECT_EQ(late->lateUpdates, 4);
    EXPECT_EQ(fixed->fixedUpdates, 4);
    EXPECT_EQ(Reached(Calls(), "Update").size(), 4U);
    EXPECT_EQ(Reached(Calls(), "FixedUpdate").size(), 0U);
}

}  // namespace
}  // namespace Engine
