// Screenshots of the shipped popups over the HUD, each shown by a small scene of its own
// (tests/fixtures/window/looks, copied into a copy of the shipped assets): their texts from the first
// frame they show, a close shrinking away from the pose the popup had, a level-end popup growing in,
// and a popup on a landscape screen leaving the HUD's label and bar clear.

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
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Zelto::App {
namespace {

using Testing::Box;
using Testing::Picture;
using Testing::Rgb;

/// The popups' dark blue panel, seen through or not: darker than the sky and the backdrop over it,
/// bluer than it is red.
bool Panel(Rgb p) {
    return std::max({p[0], p[1], p[2]}) < 100 && p[2] > p[0] + 10;
}

/// The pixels of a box that differ from its ground (the panel, a button, the backdrop over the sky) by
/// more than a faint edge does, row by row: the HUD's grey label over the backdrop is the faintest.
std::vector<bool> Ink(const Picture& picture, Box box, Rgb ground) {
    std::vector<bool> ink;
    for (int y = box.top; y <= box.bottom; ++y) {
        for (int x = box.left; x <= box.right; ++x) {
            const Rgb p = picture.At(x, y);
            ink.push_back(std::abs(p[0] - ground[0]) > 40 || std::abs(p[1] - ground[1]) > 40 ||
                          std::abs(p[2] - ground[2]) > 40);
        }
    }
    return ink;
}

/// The colour most pixels of the box have.
Rgb Commonest(const Picture& picture, Box box) {
    std::map<Rgb, int> counts;
    for (int y = box.top; y <= box.bottom; ++y) {
        for (int x = box.left; x <= box.right; ++x) {
            ++counts[picture.At(x, y)];
        }
    }
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

class PopupScreenshots : public Testing::LooksScreenshotTest {
  protected:
    PopupScreenshots() : LooksScreenshotTest("zelto-popup-shots") {}

    /// Changes the copy of the popups' animator controller.
    void EditPopupController(const std::function<void(nlohmann::json&)>& edit) const {
        const std::filesystem::path controller = assets() / "animators/popup.json";
        nlohmann::json json = nlohmann::json::parse(std::ifstream(controller));
        edit(json);
        std::ofstream(controller) << json.dump();
    }
};

/// The panel's width across row `y`; 0 where it does not show.
int PanelWidth(const Picture& picture, int y) {
    int left = picture.width();
    int right = -1;
    for (int x = 0; x < picture.width(); ++x) {
        if (Panel(picture.At(x, y))) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    return right < left ? 0 : right - left + 1;
}

TEST_F(PopupScreenshots, EveryPopupShowsEachOfItsTextsFromTheFirstFrame) {
    // The popups stand at their size from the start (their controller enters "Idle"), so the first
    // frame and the next must show the same letters. Each text's box at 540 x 960: the canvas at half
    // scale, the panels centred 65 pixels below the screen's middle; and the HUD's level label.
    EditPopupController([](nlohmann::json& json) { json["layers"][0]["entry"] = "Idle"; });
    struct Text {
        const char* what;
        Box box;
    };
    const Box label = {170, 30, 370, 85};
    const struct {
        const char* scene;
        std::vector<Text> texts;
    } popups[] = {
        {"hud_and_level_complete",
         {{"the title", {70, 380, 470, 460}},
          {"the subtitle", {70, 472, 470, 518}},
          {"the button's label", {140, 632, 400, 700}},
          {"the level label", label}}},
        {"hud_and_level_failed",
         {{"the title", {70, 380, 470, 460}},
          {"the subtitle", {70, 472, 470, 518}},
          {"the button's label", {140, 632, 400, 700}},
          {"the level label", label}}},
        {"hud_and_pause",
         {{"the title", {80, 450, 460, 520}}, {"the hint", {80, 568, 460, 622}}, {"the level label", label}}},
        {"hud_and_settings",
         {{"the title", {80, 392, 460, 458}},
          {"the sound switch's label", {105, 500, 300, 550}},
          {"the vibration switch's label", {105, 580, 300, 630}},
          {"the hint", {80, 662, 460, 698}},
          {"the level label", label}}},
    };
    for (const auto& popup : popups) {
        SCOPED_TRACE(popup.scene);
        const std::optional<Picture> first = Shoot(popup.scene, 1);
        const std::optional<Picture> next = Shoot(popup.scene, 2);
        ASSERT_TRUE(first && next);
        for (const Text& text : popup.texts) {
            SCOPED_TRACE(text.what);
            const Rgb ground = Commonest(*next, text.box);
            const std::vector<bool> shown = Ink(*next, text.box, ground);
            const std::vector<bool> firstShown = Ink(*first, text.box, ground);
            int both = 0;
            int either = 0;
            for (std::size_t i = 0; i < shown.size(); ++i) {
                both += shown[i] && firstShown[i] ? 1 : 0;
                either += shown[i] || firstShown[i] ? 1 : 0;
            }
            EXPECT_GT(both, 150) << "the letters show";
            EXPECT_GT(both, either * 9 / 10) << "the first frame's letters are the next frame's: " << both
                                             << " of " << either << " pixels agree";
        }
    }
}

TEST_F(PopupScreenshots, AClosingPopupShrinksAwayFromThePoseItHadOverSeveralFrames) {
    // The pause popup closes while it still grows: its controller leaves "Open" for "Close" a fifth of
    // the way in, in the fourth frame; the close plays out from the next.
    EditPopupController([](nlohmann::json& json) {
        json["layers"][0]["transitions"].push_back({{"from", "Open"}, {"to", "Close"}, {"exitTime", 0.2}});
    });
    // The panel's middle row, 65 pixels below the screen's.
    const int row = 545;
    std::vector<int> widths;
    for (const int frame : {4, 9, 14, 19}) {
        const std::optional<Picture> shot = Shoot("popup_opening", frame);
        ASSERT_TRUE(shot);
        widths.push_back(PanelWidth(*shot, row));
    }
    const int pose = widths.front();
    EXPECT_GT(pose, 150) << "at the close, the panel is partly grown";
    EXPECT_LT(pose, 330);
    for (std::size_t i = 1; i < widths.size(); ++i) {
        EXPECT_LT(widths[i], widths[i - 1]) << "shot " << i << " of the close: smaller than the one before";
    }
    EXPECT_GT(widths.back(), pose / 4) << "still to be seen a quarter of a second on";
}

TEST_F(PopupScreenshots, ALevelEndPopupGrowsInOverItsDarkeningBackdrop) {
    const std::optional<Picture> growing = Shoot("hud_and_level_complete", 6);
    const std::optional<Picture> open = Shoot("hud_and_level_complete", 40);
    ASSERT_TRUE(growing && open);
    // Across the panel's middle: 860 reference pixels at half scale, less the picture's soft border.
    const int full = PanelWidth(*open, 545);
    EXPECT_GT(full, 390);
    EXPECT_LE(full, 430);
    const int width = PanelWidth(*growing, 545);
    EXPECT_GT(width, full * 55 / 100) << "past its start at half size";
    EXPECT_LT(width, full * 90 / 100) << "not yet grown";
    // Beside the panel, the sky under the backdrop: lighter while it fades in than once open.
    EXPECT_GT(growing->At(20, 480)[2], open->At(20, 480)[2] + 20);
}

TEST_F(PopupScreenshots, OnALandscapeScreenAPopupSitsUnderTheHudsLabelAndBar) {
    // At 960 x 540 the HUD keeps its half scale: the level label from 30 to 85 pixels down, the progress
    // bar from 95 to 117, in the middle.
    const std::optional<Picture> shot = Shoot("hud_and_level_complete", 40, "--size 960x540");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 960);
    // Up a column through the panel left of its texts and button, from the screen's middle row: the
    // panel's topmost row.
    const int column = 290;
    int top = shot->height() / 2;
    while (top > 0 && Panel(shot->At(column, top - 1))) {
        --top;
    }
    EXPECT_GT(top, 117 + 4) << "the panel starts below the bar";
    const Box labelBox = {330, 30, 630, 85};
    const std::vector<bool> ink = Ink(*shot, labelBox, Commonest(*shot, labelBox));
    EXPECT_GT(std::count(ink.begin(), ink.end(), true), 150) << "the level label shows";
    int bottom = shot->height() / 2;
    while (bottom < shot->height() - 1 && Panel(shot->At(column, bottom + 1))) {
        ++bottom;
    }
    EXPECT_LT(bottom, shot->height() - 1) << "the panel ends on the screen";
}

}  // namespace
}  // namespace Zelto::App
