// Screenshots of the shipped templates and clips, each put in view by a small scene of its own
// (tests/fixtures/window/looks, copied into a copy of the shipped assets) and the game's camera placed
// as a level places it behind the rider; each look is checked in the regions where it must show, and
// where it must not.

#include "tests/app/program_run.h"
#include "tests/app/window_screenshot.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace Zelto::App {
namespace {

using Testing::Box;
using Testing::Near;
using Testing::Outcome;
using Testing::Picture;
using Testing::Rgb;

int Count(const Picture& picture, Box box, const std::function<bool(Rgb)>& is) {
    int count = 0;
    for (int y = box.top; y <= box.bottom; ++y) {
        for (int x = box.left; x <= box.right; ++x) {
            count += is(picture.At(x, y)) ? 1 : 0;
        }
    }
    return count;
}

/// The markers' yellow, lit or shaded, and blended with the ground where a marker is see-through: red
/// ahead of green, little blue. The window light, paler, has more blue.
bool MarkerYellow(Rgb p) {
    return p[0] > 100 && p[1] > p[0] * 6 / 10 && p[1] < p[0] * 95 / 100 && p[2] < p[0] * 3 / 10;
}
/// The grass, materials/game/ground lit by the sun.
bool Grass(Rgb p) {
    return Near(p, {93, 151, 80}, 6);
}
/// The barrier's red.
bool BarrierRed(Rgb p) {
    return p[0] > 120 && p[1] < p[0] / 3 && p[2] < p[0] / 3;
}
/// The popup panel's dark blue, darker than the backdrop over the sky.
bool PanelBlue(Rgb p) {
    return std::max({p[0], p[1], p[2]}) < 70 && p[2] > p[0] + 10;
}

class ShippedLooks : public Testing::LooksScreenshotTest {
  protected:
    ShippedLooks() : LooksScreenshotTest("zelto-shipped-looks") {}
};

TEST_F(ShippedLooks, TheArrowStandsJustOverItsOwnDoorstepNotOverTheNextHouse) {
    // The first level's first two houses, the rider 14 units before the nearer: its doorstep mat at
    // the lower right, the next house further up the screen.
    const Outcome outcome = Look("arrow_over_house", 10);
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    const Picture picture(png());
    ASSERT_TRUE(picture.loaded()) << png();
    ASSERT_EQ(picture.width(), 540);

    const auto matGrey = [](Rgb p) {
        return std::abs(p[0] - p[1]) < 8 && std::abs(p[1] - p[2]) < 14 && p[0] > 70 && p[0] < 190;
    };
    EXPECT_GT(Count(picture, {425, 414, 468, 430}, matGrey), 300) << "the near house's doorstep mat";
    EXPECT_GT(Count(picture, {415, 300, 480, 410}, MarkerYellow), 300)
        << "its arrow, between the mat and the next house";
    EXPECT_EQ(Count(picture, {398, 190, 520, 296}, MarkerYellow), 0)
        << "no arrow drawn over the next house's walls and roof";
}

TEST_F(ShippedLooks, TheEndMarkerIsARingHollowAroundTheLandingPoint) {
    // The aim preview laid on the grass 17 units before the camera, centred at (270, 545) on the
    // screen; its dots, not yet placed by an aim, gather at its centre as a white speck.
    const Outcome outcome = Look("ring_at_landing", 2);
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    const Picture picture(png());
    ASSERT_TRUE(picture.loaded()) << png();

    const struct {
        const char* side;
        Box box;
    } arcs[] = {{"left", {246, 540, 256, 550}},
                {"right", {285, 540, 294, 550}},
                {"far", {262, 533, 278, 536}},
                {"near", {262, 555, 278, 558}}};
    for (const auto& arc : arcs) {
        EXPECT_GT(Count(picture, arc.box, MarkerYellow), 10) << "the ring's " << arc.side << " arc";
    }
    // Inside the ring, 25 by 12 pixels: the grass but for the speck of dots.
    EXPECT_GT(Count(picture, {258, 540, 282, 551}, Grass), 260) << "the ring is hollow";
    EXPECT_EQ(Count(picture, {258, 540, 282, 551}, MarkerYellow), 0) << "the ring is hollow";
}

TEST_F(ShippedLooks, TheBarrierSwingsItsDoorUpOutOfTheRoad) {
    // The left gate's barrier across the view, seen from behind the rider; its door hinged at the left
    // post. The shipped controller waits closed; the same controller entering the state that a hit
    // button plays instead plays that state's clip at once.
    const Box road = {150, 455, 400, 500};
    const Box overTheLeftPost = {100, 180, 200, 440};
    for (const bool opened : {false, true}) {
        SCOPED_TRACE(opened ? "opened" : "closed");
        if (opened) {
            const std::filesystem::path controller = assets() / "animators/barrier.json";
            nlohmann::json json = nlohmann::json::parse(std::ifstream(controller));
            json["layers"][0]["entry"] = "OpenDoor02";
            std::ofstream(controller) << json.dump();
        }
        // Three quarters of a second: the 0.6 s clip has ended.
        const Outcome outcome = Look("barrier", 45);
        ASSERT_EQ(outcome.status, 0) << outcome.output;
        const Picture picture(png());
        ASSERT_TRUE(picture.loaded()) << png();

        const int inTheRoad = Count(picture, road, BarrierRed);
        const int upright = Count(picture, overTheLeftPost, BarrierRed);
        if (opened) {
            EXPECT_LT(inTheRoad, 50) << "the road is clear";
            EXPECT_GT(upright, 2000) << "the door stands up over its hinge";
        } else {
            EXPECT_GT(inTheRoad, 3000) << "the door lies across the road";
            EXPECT_EQ(upright, 0);
        }
    }
}

TEST_F(ShippedLooks, APopupGrowsItsPanelAndDarkensTheScreenWhileItOpens) {
    // The pause popup, which enters its "Open" state as it comes: a tenth of a second in, and long
    // after its 0.3 s clip.
    const auto shot = [this](int frames) { return Shoot("popup_opening", frames); };
    // The panel's width across the middle row.
    const auto panelWidth = [](const Picture& picture) {
        int left = picture.width();
        int right = -1;
        for (int x = 0; x < picture.width(); ++x) {
            if (PanelBlue(picture.At(x, picture.height() / 2))) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        return right - left + 1;
    };
    const std::optional<Picture> opening = shot(6);
    const std::optional<Picture> open = shot(40);
    ASSERT_TRUE(opening && open);

    // 820 reference pixels at the canvas's scale of 0.5, less the picture's soft border.
    const int full = panelWidth(*open);
    EXPECT_GT(full, 370);
    EXPECT_LE(full, 410);
    const int growing = panelWidth(*opening);
    EXPECT_GT(growing, full * 55 / 100) << "past its start at half size";
    EXPECT_LT(growing, full * 90 / 100) << "not yet grown";

    // The backdrop, black at half its alpha over the sky once open, lighter while it fades in.
    EXPECT_TRUE(Near(open->At(20, 480), {70, 97, 121}, 4));
    const Rgb fading = opening->At(20, 480);
    EXPECT_GT(fading[2], 121 + 20) << "lighter than once open";
    EXPECT_LT(fading[2], 242 - 20) << "darker than the sky";
}

TEST_F(ShippedLooks, AHitTextAtTheScreensEdgeIsMovedInWhole) {
    // A doorstep at the right edge of the screen, hit: its floating text, centred on the doorstep,
    // would run off the edge; it shows whole, moved in, clear of the edges.
    const Outcome outcome = Look("hit_text_at_edge", 20);
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    const Picture picture(png());
    ASSERT_TRUE(picture.loaded()) << png();

    // The hit text's green over the grass, the road and the house, below the HUD's bar (whose fill
    // is green too).
    const auto textGreen = [](Rgb p) { return p[1] > 150 && p[1] > p[0] + 80 && p[1] > p[2] + 80; };
    const Box belowTheHud = {0, 130, picture.width() - 1, picture.height() - 1};
    EXPECT_GT(Count(picture, belowTheHud, textGreen), 600) << "a whole word";
    constexpr int Edge = 8;
    EXPECT_EQ(
        Count(picture, {picture.width() - Edge, 130, picture.width() - 1, picture.height() - 1}, textGreen),
        0)
        << "nothing of it at the right edge";
    EXPECT_EQ(Count(picture, {0, 130, Edge - 1, picture.height() - 1}, textGreen), 0);
}

}  // namespace
}  // namespace Zelto::App
