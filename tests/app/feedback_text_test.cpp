// The floating text of a hit on a shipped level stays wholly on the screen for as long as it shows,
// where the doorstep it came from lies at the screen's edge, on the portrait and the landscape screen.

#include "ecs/world/filter.h"
#include "ecs/world/world.h"
#include "engine/math/vector2.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/progress/feedback_text_comp.h"
#include "game/progress/keep_on_screen_mono.h"
#include "game/progress/ui_changer.h"
#include "game/shared/constants.h"
#include "integration/components/transform_comp.h"
#include "tests/app/shipped_level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Zelto::App::Testing {
namespace {

using Engine::Vector2;
using Engine::Vector3;

/// A text's life: its 1 s rise and fade, and a little more.
constexpr int LifeFrames = 70;

/// The lowest and the highest viewport point of the text as drawn (a block of its lines at its
/// object's place and scale, facing along -z).
std::pair<Vector2, Vector2> Shown(const Engine::Camera& camera, const Engine::TextMesh& text) {
    const Engine::Transform& at = *text.transform();
    const Vector2 size = ZeltoGame::Mono::KeepOnScreenMono::BlockSize(text) * at.lossyScale().x;
    Vector2 low{1e9f, 1e9f};
    Vector2 high{-1e9f, -1e9f};
    for (int corner = 0; corner < 4; ++corner) {
        const Vector3 point =
            at.position() + Vector3{(corner & 1) != 0 ? size.x * 0.5f : -size.x * 0.5f,
                                    (corner & 2) != 0 ? size.y * 0.5f : -size.y * 0.5f, 0.0f};
        const Vector3 viewport = camera.WorldToViewportPoint(point);
        low = {std::min(low.x, viewport.x), std::min(low.y, viewport.y)};
        high = {std::max(high.x, viewport.x), std::max(high.y, viewport.y)};
    }
    return {low, high};
}

TEST(FeedbackText, AHitTextAtTheScreensEdgeStaysWhollyOnTheScreenAllItsLife) {
    const struct {
        const char* scene;
        const char* house;
        float ahead;
    } hits[] = {
        // A doorstep on the right and one on the left, each where a throw first reaches it and far off.
        {"scenes/levels/level_01", "House 1", 7.0f},
        {"scenes/levels/level_01", "House 1", 40.0f},
        {"scenes/levels/level_02", "House 2", 7.0f},
        {"scenes/levels/level_02", "House 2", 40.0f},
    };
    for (const ScreenSize size : {Portrait, Landscape}) {
        for (const auto& hit : hits) {
            SCOPED_TRACE(std::string(hit.scene) + ", " + hit.house + " " + std::to_string(hit.ahead) +
                         " ahead, " + size.name);
            ShippedLevel level(hit.scene, size);
            level.HoldStill(true);
            Target doorstep;
            for (const Target& target : level.Targets()) {
                if (target.name == hit.house) {
                    doorstep = target;
                }
            }
            ASSERT_TRUE(doorstep.root) << "no " << hit.house;
            const Vector3 mat = doorstep.root->Find("Mat")->position();
            level.PlaceRiderAt(mat.z - hit.ahead);
            ZeltoGame::SharedData::UIChanger::ChangeUI(level.world(), level.player(),
                                                       ZeltoGame::Constants::HitPoint, mat);
            // The filter of the level's own system: one made now would not hold the text made before it.
            auto& texts = level.world()
                              .GetFilter<Ecs::Filter<ZeltoGame::Components::UI::FeedbackTextComp,
                                                     ZeltoEcsIntegration::Components::TransformComp>>();
            ASSERT_FALSE(texts.IsEmpty());
            const Engine::Ref<Engine::TextMesh> text = texts.Get1(0).text;
            for (int frame = 0; frame < LifeFrames && text; ++frame) {
                level.Frame();
                if (!text || !text->isActiveAndEnabled()) {
                    continue;
                }
                const auto [low, high] = Shown(level.camera(), *text);
                if (!(low.x >= 0.0f && low.y >= 0.0f && high.x <= 1.0f && high.y <= 1.0f)) {
                    ADD_FAILURE() << "\"" << text->text << "\" shows from (" << low.x << ", " << low.y
                                  << ") to (" << high.x << ", " << high.y << ") of the screen in frame "
                                  << frame;
                    break;
                }
            }
        }
    }
}

}  // namespace
}  // namespace Zelto::App::Testing
