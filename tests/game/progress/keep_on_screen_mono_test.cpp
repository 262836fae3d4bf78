/*
 * Checks that a floating text stays readable within the screen while its own object keeps its
 * place in the world. MakeText builds a text at a chosen viewport point, a frame lets the
 * behaviour fit the label, and Shown projects the label's block back into the viewport so that its
 * edges can be compared with the bands. The sizing, fitting and content checks are also called
 * directly as static functions, without a frame. The projections share the fixture's camera, so
 * moving it changes both where texts are made and where they are seen.
 */
#include "game/progress/keep_on_screen_mono.h"

#include "engine/assets/errors.h"
#include "engine/input/screen.h"
#include "engine/math/bounds.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/game/support/game_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace ZeltoGame::Mono {
namespace {

using Engine::Vector2;
using Engine::Vector3;

/// The lowest and the highest viewport point of a block.
struct ViewRect {
    // Viewport units: 0 is the left or bottom edge of the screen and 1 the right or top, so values
    // outside that range are off the screen.
    Vector2 low;
    Vector2 high;
};

/// A floating text as the game's template makes it (a root with the behaviour, the text on a child),
/// seen by a camera placed as the levels place theirs behind a rider at the origin.
class KeepOnScreenMonoTest : public Testing::GameTest {
  protected:
    KeepOnScreenMonoTest() {
        Load("scenes/joysticks");
        // The size fixes the aspect at 540 / 960 = 0.5625, on which the horizontal viewport
        // positions depend, so it is set before anything is projected.
        Engine::Screen::SetSize(540, 960);
        const Engine::Ref<Engine::SceneObject> eye = Engine::SceneObject::Create("Main Camera");
        // MakeText hands the behaviour no camera, so it has to find one itself; the tag marks this
        // one as the main camera.
        eye->SetTag("MainCamera");
        eye->transform()->SetPositionAndRotation({0.0f, 16.0f, -12.0f},
                                                 Engine::Quaternion::Euler(34.0f, 0.0f, 0.0f));
        camera = eye->AddBehaviour<Engine::Camera>();
        camera->fieldOfView = 72.0f;
    }

    /// A text `text` made at viewport point (x, y), `depth` before the camera.
    Engine::Ref<KeepOnScreenMono> MakeText(const std::string& text, float x, float y, float depth = 20.0f) {
        const Engine::Ref<Engine::SceneObject> root = Engine::SceneObject::Create("ProgressText");
        // Kept inactive while it is put together, so that the behaviour does not start before its
        // label has been assigned below.
        root->SetActive(false);
        root->transform()->SetPosition(camera->ViewportToWorldPoint({x, y, depth}));
        const Engine::Ref<Engine::SceneObject> label = Engine::SceneObject::Create("Label");
        label->transform()->SetParent(root->transform(), false);
        const Engine::Ref<Engine::TextMesh> mesh = label->AddBehaviour<Engine::TextMesh>();
        mesh->text = text;
        mesh->characterSize = 1.5f;
        mesh->bold = true;
        mesh->outlineWidth = 0.08f;
        const Engine::Ref<KeepOnScreenMono> keep = root->AddBehaviour<KeepOnScreenMono>();
        keep->label = mesh;
        root->SetActive(true);
        return keep;
    }

    /// Where the label's block shows on the screen.
    [[nodiscard]] ViewRect Shown(const KeepOnScreenMono& keep) const {
        // BlockSize leaves the label's scale out, so it is applied here. A label drawn nearer must
        // be shrunk to look the same: moved from depth 20 to depth 5, it would need a scale of
        // 0.25. Taking x alone assumes the scale is uniform.
        const Engine::Transform& label = *keep.label->transform();
        return RectOf(label.position(), KeepOnScreenMono::BlockSize(*keep.label) * label.lossyScale().x);
    }
    /// Where a block of `size` centred at `centre` (facing along -z) shows.
    [[nodiscard]] ViewRect RectOf(Vector3 centre, Vector2 size) const {
        // Starts inside out, so that the first corner replaces both limits whatever its position.
        ViewRect rect{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (int corner = 0; corner < 4; ++corner) {
            // Bit 0 of `corner` picks the right side and bit 1 the upper one: 0 is bottom left, 1
            // bottom right, 2 top left and 3 top right.
            const Vector3 at = centre + Vector3{(corner & 1) != 0 ? size.x * 0.5f : -size.x * 0.5f,
                                                (corner & 2) != 0 ? size.y * 0.5f : -size.y * 0.5f, 0.0f};
            // With the camera tilted, upper and lower corners lie at different depths, so the four
            // are projected one by one instead of scaling the size once.
            const Vector3 viewport = camera->WorldToViewportPoint(at);
            rect.low = {std::min(rect.low.x, viewport.x), std::min(rect.low.y, viewport.y)};
            rect.high = {std::max(rect.high.x, viewport.x), std::max(rect.high.y, viewport.y)};
        }
        return rect;
    }

    Engine::Ref<Engine::Camera> camera;
};

TEST_F(KeepOnScreenMonoTest, ATextThatFitsShowsAsAtItsOwnPlaceDrawnBeforeTheScene) {
    const Engine::Ref<KeepOnScreenMono> keep = MakeText("Delivered!", 0.5f, 0.6f);
    EXPECT_FALSE(keep->label->enabled()) << "hidden until it is first fitted";
    driver_.RunFrame();
    EXPECT_TRUE(keep->label->enabled());

    const ViewRect shown = Shown(*keep);
    // The reference is the full-size block at the root's position, where the text would show if it
    // were not drawn nearer.
    const ViewRect own = RectOf(keep->transform()->position(), KeepOnScreenMono::BlockSize(*keep->label));
    EXPECT_NEAR(shown.low.x, own.low.x, 1e-4f);
    EXPECT_NEAR(shown.low.y, own.low.y, 1e-4f);
    EXPECT_NEAR(shown.high.x, own.high.x, 1e-4f);
    EXPECT_NEAR(shown.high.y, own.high.y, 1e-4f);
    // The z of a viewport point is its depth before the camera, so this tells the nearer label
    // apart from one left at depth 20, which would cover the same part of the screen.
    EXPECT_NEAR(camera->WorldToViewportPoint(keep->label->transform()->position()).z, keep->drawDistance,
                1e-3f)
        << "drawn nearer, so that nothing in the way hides it";
    EXPECT_EQ(keep->transform()->position(), camera->ViewportToWorldPoint({0.5f, 0.6f, 20.0f}))
        << "the text's own object stays where it rises";
}

TEST_F(KeepOnScreenMonoTest, AtEachEdgeATextIsMovedInAsFarAsItStuckOutNotCut) {
    // Has to equal the band the behaviour starts with, since MakeText does not set edgeBand.
    constexpr float Band = 0.02f;
    const struct {
        const char* edge;
        Vector2 at;
    } cases[] = {{"right", {0.97f, 0.5f}}, {"left", {0.01f, 0.4f}},      {"top", {0.5f, 0.995f}},
                 {"bottom", {0.4f, 0.0f}}, {"top right", {1.1f, 1.05f}}, {"beyond the left", {-0.3f, 0.5f}}};
    for (const auto& [edge, at] : cases) {
        SCOPED_TRACE(edge);
        const Engine::Ref<KeepOnScreenMono> keep = MakeText("Delivered!", at.x, at.y);
        driver_.RunFrame();
        const ViewRect shown = Shown(*keep);
        EXPECT_GE(shown.low.x, Band - 1e-3f);
        EXPECT_LE(shown.high.x, 1.0f - Band + 1e-3f);
        EXPECT_GE(shown.low.y, Band - 1e-3f);
        EXPECT_LE(shown.high.y, 1.0f - Band + 1e-3f);
        // Moved no further than it had to: it meets the band it crossed.
        const float nearest = std::min(
            {shown.low.x - Band, 1.0f - Band - shown.high.x, shown.low.y - Band, 1.0f - Band - shown.high.y});
        // The smallest of the four gaps is zero when the block touches a band, and positive when
        // it was pushed in too far. For \"top right\" one touching side is enough here, as the
        // checks above already keep the other sides inside.
        EXPECT_NEAR(nearest, 0.0f, 1e-3f);
        // Switched off so that this text is no longer shown or fitted while the following rows
        // run.
        keep->sceneObject()->SetActive(false);
    }
}

TEST_F(KeepOnScreenMonoTest, FollowsTheCameraFrameByFrame) {
    const Engine::Ref<KeepOnScreenMono> keep = MakeText("Perfect!", 0.9f, 0.5f);
    // Fits the text once from the first camera position, so that the next frame has to fit it anew
    // instead of keeping the earlier result.
    driver_.RunFrame();
    // The camera rides on and to the left: the text, left in the world, drifts out to the right.
    camera->transform()->SetPosition(camera->transform()->position() + Vector3{-3.0f, 0.0f, 4.0f});
    driver_.RunFrame();
    const ViewRect shown = Shown(*keep);
    EXPECT_LE(shown.high.x, 1.0f - keep->edgeBand + 1e-3f);
    EXPECT_GE(shown.low.x, keep->edgeBand - 1e-3f);
}

TEST_F(KeepOnScreenMonoTest, ATextWiderThanTheScreenIsCentred) {
    // Such a line sticks out on both sides, and moving it in to one band would push it further
    // over the other. It therefore goes to the middle, 0.5, although it was made at 0.8.
    const Engine::Ref<KeepOnScreenMono> keep = MakeText(std::string(60, 'W'), 0.8f, 0.5f);
    driver_.RunFrame();
    const ViewRect shown = Shown(*keep);
    EXPECT_NEAR((shown.low.x + shown.high.x) * 0.5f, 0.5f, 1e-3f);
}

TEST_F(KeepOnScreenMonoTest, ABlockTooLargeForTheRoomBetweenTheBandsIsCentredOnThatAxis) {
    // Looking straight ahead, so that every corner of a block lies at one depth.
    camera->transform()->SetRotation(Engine::Quaternion::identity);
    constexpr float Depth = 20.0f;
    // The width and height of the view at this depth in world units, so that a span given as a
    // fraction of the screen can be turned into a block size.
    const Vector2 view{Vector3::Distance(camera->ViewportToWorldPoint({0.0f, 0.5f, Depth}),
                                         camera->ViewportToWorldPoint({1.0f, 0.5f, Depth})),
                       Vector3::Distance(camera->ViewportToWorldPoint({0.5f, 0.0f, Depth}),
                                         camera->ViewportToWorldPoint({0.5f, 1.0f, Depth}))};
    // The room is 1 - 2 * band: with a band of 0.1, a span of 0.85 does not fit, one of 0.75 does.
    const struct {
        // `axis` is 0 for x and 1 for y. `at` is where the block's middle starts on that axis and
        // `centre` where it must end. In the third row 0.7 + 0.375 = 1.075 passes the band at 0.9,
        // so the middle moves to 0.9 - 0.375 = 0.525.
        const char* name;
        int axis;
        float span;
        float band;
        float at;
        float centre;
    } cases[] = {
        {"0.85 across, band 0.1", 0, 0.85f, 0.1f, 0.7f, 0.5f},
        {"0.85 upward, band 0.1", 1, 0.85f, 0.1f, 0.3f, 0.5f},
        {"0.75 across, band 0.1: moved in to the band", 0, 0.75f, 0.1f, 0.7f, 0.9f - 0.375f},
        {"wider than the view, band 0.02", 0, 1.2f, 0.02f, 0.8f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // On the axis not under test the block spans 0.475 to 0.525, well between the bands, so a
        // shift there would be an error.
        Vector2 size{0.05f * view.x, 0.05f * view.y};
        size[c.axis] = c.span * view[c.axis];
        Vector3 at{0.5f, 0.5f, Depth};
        at[c.axis] = c.at;
        const Vector3 fitted = KeepOnScreenMono::Fit(*camera, camera->ViewportToWorldPoint(at), size, c.band);
        const ViewRect shown = RectOf(fitted, size);
        // An unchanged span also shows that Fit kept the depth, since a nearer or farther block
        // would cover a different part of the view.
        EXPECT_NEAR(shown.high[c.axis] - shown.low[c.axis], c.span, 1e-4f);
        EXPECT_NEAR((shown.low[c.axis] + shown.high[c.axis]) * 0.5f, c.centre, 1e-4f);
        const int other = 1 - c.axis;
        EXPECT_NEAR((shown.low[other] + shown.high[other]) * 0.5f, 0.5f, 1e-4f) << "the other axis stays";
    }
}

TEST_F(KeepOnScreenMonoTest, ABlockIsALineHighAndGrowsWithItsText) {
    const Engine::Ref<KeepOnScreenMono> keep = MakeText("Nice!", 0.5f, 0.5f);
    const Vector2 nice = KeepOnScreenMono::BlockSize(*keep->label);
    // One line of characterSize, and the outline around it.
    EXPECT_NEAR(nice.y, 1.5f * (1.0f + 2.0f * 0.08f), 1e-4f);
    keep->label->text = "Delivered!";
    const Vector2 delivered = KeepOnScreenMono::BlockSize(*keep->label);
    // Twice as many characters, but widths differ from letter to letter, so a lower bound is
    // checked and not an exact ratio.
    EXPECT_GT(delivered.x, nice.x * 1.5f);
    keep->label->characterSize = 3.0f;
    // Doubling characterSize doubles the whole width, outline included, because the outline is
    // measured in proportion to it.
    EXPECT_NEAR(KeepOnScreenMono::BlockSize(*keep->label).x, delivered.x * 2.0f, 1e-3f);
}

TEST_F(KeepOnScreenMonoTest, TheLoadTimeCheckNamesWhatIsWrong) {
    const Engine::Ref<KeepOnScreenMono> keep = MakeText("Oops!", 0.5f, 0.5f);
    const Engine::Ref<Engine::TextMesh> onItsOwnObject =
        keep->sceneObject()->AddBehaviour<Engine::TextMesh>();
    // Expects CheckContent to throw and the error to name `field`. Each wrong value is put right
    // before the next is tried, so that a single fault is present at a time.
    const auto check = [&](const char* field) {
        try {
            KeepOnScreenMono::CheckContent(*keep);
            ADD_FAILURE() << "no error for " << field;
        } catch (const Engine::ContentError& error) {
            EXPECT_EQ(error.field, field) << error.what();
        }
    };
    const Engine::Ref<Engine::TextMesh> label = keep->label;
    keep->label = nullptr;
    check("label");
    // A label on the behaviour's own object is refused: fitting moves the label, while the root
    // has to stay where the text rises.
    keep->label = onItsOwnObject;
    check("label");
    keep->label = label;
    // Two bands of 0.5 leave 1 - 2 * 0.5 = 0 of the screen for the text.
    keep->edgeBand = 0.5f;
    check("edgeBand");
    keep->edgeBand = 0.02f;
    // At distance zero the label would sit at the camera itself.
    keep->drawDistance = 0.0f;
    check("drawDistance");
    keep->drawDistance = 5.0f;
    EXPECT_NO_THROW(KeepOnScreenMono::CheckContent(*keep));
}

}  // namespace
}  // namespace ZeltoGame::Mono
