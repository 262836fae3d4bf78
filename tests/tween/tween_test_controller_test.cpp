/*
 * Loads the tween demonstration scene and plays it without a display, using the log as the witness
 * of progress. The test steps the driver close to each expected message, checks that it has not
 * been logged, steps past it and counts again. Once the sequences are over it compares the final
 * poses and bindings and requires a log free of errors and warnings.
 */
#include "tween/tween_test_controller.h"

#include "engine/assets/resources.h"
#include "engine/assets/type_registry.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/transform.h"
#include "integration/scene_object_entity.h"
#include "tests/engine/math/math_test_helpers.h"
#include "tests/integration/support/integration_test.h"
#include "tween/register_types.h"
#include "tween/tween_comp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Zelto::Tween {
namespace {

using Engine::LogLevel;
using Engine::Quaternion;
using Engine::Vector3;
using Engine::Testing::SameRotation;
using Engine::Testing::VectorNear;
using ZeltoEcsIntegration::SceneObjectEntity;

class TweenTestControllerTest : public ZeltoEcsIntegration::Testing::IntegrationTest {
  protected:
    // The types and the asset root are put in place first, because loading the scene draws on
    // both.
    void SetUp() override {
        Engine::TypeRegistry::Install(&Zelto::Tween::RegisterTypes);
        Engine::Resources::SetRoot(ZELTO_ASSETS_DIR);
        Load("scenes/tween/tween_test");
    }

    /// The information messages `text` logged so far.
    [[nodiscard]] long Logged(const std::string& text) const {
        // Counts whole messages that equal the text, so a longer message containing it does not
        // count. The count is a running total, not the number since the last call.
        const std::vector<std::string> messages = log_.Messages(LogLevel::Information);
        return std::count(messages.begin(), messages.end(), text);
    }

    Engine::LogCapture log_;
};

TEST_F(TweenTestControllerTest, TheDemonstrationPlaysHeadlessWithoutAnError) {
    const char* const cubes[] = {"/Cube", "/Cube With Children", "/Body Cube"};
    struct Mark {
        float seconds;
        const char* message;
    };
    // Each cube logs each message once, when its clock passes the callback's time.
    const Mark marks[] = {{2.0f, "Movement Complete"}, {2.5f, "Start Jump"}, {3.5f, "Shake Start"}};
    for (const Mark& mark : marks) {
        SCOPED_TRACE(mark.message);
        // Stops at the first frame no more than 0.05 s short of the mark. A frame shorter than
        // that cannot have jumped over the mark, and the five frames below cover the gap if each
        // lasts at least 0.01 s.
        while (static_cast<float>(driver_.framesRun()) * driver_.frameTime() < mark.seconds - 0.05f) {
            driver_.RunFrame();
        }
        EXPECT_EQ(Logged(mark.message), 0);
        driver_.RunFrames(5);
        // One message from each of the three cubes.
        EXPECT_EQ(Logged(mark.message), 3);
    }

    // After 4.15 s every cube is at the origin, half turned about z, at scale 1, its time line done.
    driver_.RunFrames(40);
    for (const char* cube : cubes) {
        SCOPED_TRACE(cube);
        const Engine::Ref<Engine::Transform> transform = Object(cube)->transform();
        EXPECT_PRED_FORMAT3(VectorNear, Vector3(0, 0, 0), transform->position(), 1e-4f);
        EXPECT_PRED_FORMAT3(SameRotation, Quaternion::Euler(0, 0, 180), transform->rotation(), 0.1);
        EXPECT_PRED_FORMAT3(VectorNear, Vector3::one, transform->localScale(), 1e-5f);
        EXPECT_FALSE(EntityOf(cube).HasComponent<TweenComp>());
    }

    // The swinging children are unbound after their ten seconds, back where they began; the binding
    // of their bob stays.
    const Engine::Ref<Engine::Transform> antenna = Object("/Cube With Children/Antenna")->transform();
    // The antenna carries two bindings at once, one for the swing and one for the bob, hence the
    // plural lookup.
    EXPECT_EQ(antenna->sceneObject()->GetBehaviours<SceneObjectEntity>().size(), 2U);
    // Long enough for the rest of the ten seconds, after which one binding for each child remains.
    driver_.RunFrames(300);
    for (const char* child : {"/Cube With Children/Antenna", "/Body Cube/Flag"}) {
        SCOPED_TRACE(child);
        const Engine::Ref<Engine::Transform> transform = Object(child)->transform();
        EXPECT_EQ(transform->sceneObject()->GetBehaviours<SceneObjectEntity>().size(), 1U);
        EXPECT_PRED_FORMAT3(VectorNear, Vector3(0, 1, 0), transform->localPosition(), 1e-4f);
        EXPECT_PRED_FORMAT3(SameRotation, Quaternion::identity, transform->localRotation(), 0.1);
    }
    // Still three after all those frames, so no callback has run a second time.
    EXPECT_EQ(Logged("Movement Complete"), 3);
    EXPECT_EQ(Engine::Log::Count(LogLevel::Error), 0);
    EXPECT_EQ(Engine::Log::Count(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace Zelto::Tween
