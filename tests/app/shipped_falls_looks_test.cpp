// Screenshots of the shipped riders, citizens and vehicle burst in motion, each played in a small scene
// of its own (tests/fixtures/window/looks, copied into a copy of the shipped assets) under the game's
// camera: a rider crashing into a closed barrier, a citizen walking into a thrown newspaper, each ride
// from behind, the burst of a vehicle swap. Each look is found by its colours in the region where it
// must show; positions and counts are compared, never exact pixels. The shots skip shadows and smoothed
// edges (--low-quality), which none of these looks depends on.

#include "tests/app/program_run.h"
#include "tests/app/window_screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace Zelto::App {
namespace {

using Testing::Box;
using Testing::Picture;
using Testing::Rgb;

using Is = std::function<bool(Rgb)>;

/// The pixels of one look within a box: how many, their centre and their bounds.
struct Patch {
    int count = 0;
    double x = 0;
    double y = 0;
    Box bounds{0, 0, -1, -1};
};

Patch Find(const Picture& picture, Box box, const Is& is) {
    Patch patch;
    patch.bounds = {box.right, box.bottom, box.left, box.top};
    for (int y = box.top; y <= box.bottom; ++y) {
        for (int x = box.left; x <= box.right; ++x) {
            if (!is(picture.At(x, y))) {
                continue;
            }
            ++patch.count;
            patch.x += x;
            patch.y += y;
            patch.bounds = {std::min(patch.bounds.left, x), std::min(patch.bounds.top, y),
                            std::max(patch.bounds.right, x), std::max(patch.bounds.bottom, y)};
        }
    }
    if (patch.count > 0) {
        patch.x /= patch.count;
        patch.y /= patch.count;
    }
    return patch;
}

/// The largest connected patch (four neighbours) of one look within a box, as its pixels.
std::vector<std::pair<int, int>> LargestBlob(const Picture& picture, Box box, const Is& is) {
    const int width = box.right - box.left + 1;
    const int height = box.bottom - box.top + 1;
    std::vector<char> seen(static_cast<std::size_t>(width * height), 0);
    std::vector<std::pair<int, int>> largest;
    for (int y = box.top; y <= box.bottom; ++y) {
        for (int x = box.left; x <= box.right; ++x) {
            if (seen[static_cast<std::size_t>((y - box.top) * width + (x - box.left))] ||
                !is(picture.At(x, y))) {
                continue;
            }
            std::vector<std::pair<int, int>> blob{{x, y}};
            seen[static_cast<std::size_t>((y - box.top) * width + (x - box.left))] = 1;
            for (std::size_t next = 0; next < blob.size(); ++next) {
                const auto [bx, by] = blob[next];
                const std::pair<int, int> around[] = {{bx + 1, by}, {bx - 1, by}, {bx, by + 1}, {bx, by - 1}};
                for (const auto& [nx, ny] : around) {
                    if (nx < box.left || nx > box.right || ny < box.top || ny > box.bottom) {
                        continue;
                    }
                    char& mark = seen[static_cast<std::size_t>((ny - box.top) * width + (nx - box.left))];
                    if (!mark && is(picture.At(nx, ny))) {
                        mark = 1;
                        blob.emplace_back(nx, ny);
                    }
                }
            }
            if (blob.size() > largest.size()) {
                largest = std::move(blob);
            }
        }
    }
    return largest;
}

// The looks' colours, lit or shaded (the light scales a colour, so the ratios between its channels hold).

/// The rider's uniform: blue well ahead of red and green.
bool UniformBlue(Rgb p) {
    return p[2] > 90 && p[2] > 2 * p[0] && 2 * p[2] > 3 * p[1];
}
/// The bike's teal frame and rack.
bool BikeTeal(Rgb p) {
    return p[1] > 80 && 3 * p[0] < p[1] && 10 * p[2] > 6 * p[1] && 10 * p[2] < 11 * p[1];
}
/// The car's red, with more green than the rider's cap.
bool CarRed(Rgb p) {
    return p[0] > 120 && 100 * p[1] > 25 * p[0] && 100 * p[1] < 45 * p[0] && 100 * p[2] < 30 * p[0];
}
/// The plane's wings: a lighter blue than the uniform, with more green.
bool WingBlue(Rgb p) {
    return p[2] > 120 && 10 * p[0] < 4 * p[2] && 10 * p[1] > 5 * p[2] && 10 * p[1] < 8 * p[2];
}
/// Skin: red ahead of green ahead of blue, with blue at least 0.4 of red (the markers' yellow has less).
bool Skin(Rgb p) {
    return p[0] > 120 && p[0] > p[1] + 20 && p[1] > p[2] + 12 && 10 * p[1] > 6 * p[0] && 10 * p[2] > 4 * p[0];
}
/// The citizen's shirt: a green with less red than the grass.
bool ShirtGreen(Rgb p) {
    return p[1] > 70 && 100 * p[0] < 52 * p[1] && 10 * p[2] < 8 * p[1] && 10 * p[2] > 4 * p[1];
}
/// The burst's sparks over the road: warm, whatever share of them shows.
bool Spark(Rgb p) {
    return p[0] > p[2] + 40 && p[1] > p[2] + 25 && 10 * p[0] > 9 * p[1];
}
/// A spark at its full start colour, not faded into what lies behind it.
bool FullSpark(Rgb p) {
    return p[0] > 200 && p[1] > 170 && p[2] < 160;
}

class ShippedFallsLooks : public Testing::LooksScreenshotTest {
  protected:
    ShippedFallsLooks() : LooksScreenshotTest("zelto-shipped-falls-looks") {}

    /// Frame `frames` of the fixture scene `scene` (under looks/), the scene loaded in the first, with
    /// `from` in its file replaced by `to` when given (a copy, looks/changed, is played); missing when the
    /// run or the picture failed (the test fails).
    [[nodiscard]] std::optional<Picture> Shoot(std::string scene, int frames, const std::string& from = "",
                                               const std::string& to = "") const {
        if (!from.empty()) {
            std::stringstream text;
            text << std::ifstream(assets() / "looks" / (scene + ".json")).rdbuf();
            std::string changed = text.str();
            const std::size_t at = changed.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            if (at == std::string::npos) {
                return std::nullopt;
            }
            changed.replace(at, from.size(), to);
            std::ofstream(assets() / "looks" / "changed.json") << changed;
            scene = "changed";
        }
        return LooksScreenshotTest::Shoot(scene, frames, "--low-quality");
    }
};

TEST_F(ShippedFallsLooks, ACrashThrowsTheRiderOffTheBikeWithinHalfASecond) {
    // The rider on the bike reaches the closed barrier at about frame 116 and crashes; the camera stops
    // with the ride. Frame 100: riding, the uniform over the bike. Frame 145: half a second after.
    const Box below = {120, 450, 420, 800};
    const std::optional<Picture> riding = Shoot("crash", 100);
    const std::optional<Picture> crashed = Shoot("crash", 145);
    ASSERT_TRUE(riding && crashed);

    const Patch bikeRiding = Find(*riding, below, BikeTeal);
    const Patch riderRiding = Find(*riding, below, UniformBlue);
    ASSERT_GT(bikeRiding.count, 200) << "the bike under the rider";
    ASSERT_GT(riderRiding.count, 500) << "the rider";
    EXPECT_LT(std::abs(riderRiding.x - bikeRiding.x), 10) << "riding: the rider right over the bike";
    EXPECT_GE(riderRiding.bounds.bottom, bikeRiding.bounds.top) << "riding: the rider on the bike";

    const Patch bike = Find(*crashed, below, BikeTeal);
    const Patch rider = Find(*crashed, below, UniformBlue);
    ASSERT_GT(bike.count, 200) << "the bike stays";
    ASSERT_GT(rider.count, 500) << "the rider is still in view";
    EXPECT_NEAR(bike.bounds.bottom, bikeRiding.bounds.bottom, 3) << "the bike stands where it crashed";
    EXPECT_LT(rider.bounds.bottom, bike.bounds.top) << "the rider clear of the bike, above it";
    EXPECT_GT(std::hypot(rider.x - riderRiding.x, rider.y - riderRiding.y), 30) << "the rider thrown";
}

TEST_F(ShippedFallsLooks, AHitCitizenLiesAsOneFigureWithItsHeadOnItsShoulders) {
    // The citizen walks into the paper at about frame 30 and falls toward the camera, onto the
    // pavement on the right; the feedback text has gone by frame 100. Frames 100 and 170: down.
    const Box pavement = {330, 440, 500, 700};
    std::optional<Patch> first;
    for (const int frames : {100, 170}) {
        SCOPED_TRACE("frame " + std::to_string(frames));
        const std::optional<Picture> picture = Shoot("citizen_fall", frames);
        ASSERT_TRUE(picture);
        const Patch shirt = Find(*picture, pavement, ShirtGreen);
        const std::vector<std::pair<int, int>> head = LargestBlob(*picture, pavement, Skin);
        ASSERT_GT(shirt.count, 300) << "the citizen's shirt on the pavement";
        ASSERT_GT(head.size(), 100U) << "its head";
        double headY = 0;
        int nearest = 1 << 20;
        for (const auto& [x, y] : head) {
            headY += y;
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    if (ShirtGreen(picture->At(x + dx, y + dy))) {
                        nearest = std::min(nearest, std::abs(dx) + std::abs(dy));
                    }
                }
            }
        }
        headY /= static_cast<double>(head.size());
        EXPECT_LE(nearest, 2) << "the head touches the body";
        EXPECT_GT(headY, shirt.y + 5) << "lying with its head toward the camera, not standing";
        if (first) {
            EXPECT_NEAR(shirt.x, first->x, 3) << "it stays down where it fell";
            EXPECT_NEAR(shirt.y, first->y, 3) << "it stays down where it fell";
        } else {
            first = shirt;
        }
    }
}

TEST_F(ShippedFallsLooks, EachRideShowsItsOwnVehicleFromBehind) {
    // Each ride at the game's camera, 11 behind and 11 above it: the bike's teal frame and rack, the
    // car's red body, the plane's blue wings; on foot, none of them.
    const Box ride = {120, 520, 420, 820};
    const struct {
        const char* ride;
        int teal;
        int red;
        int wings;
    } rides[] = {{"onfoot", 0, 0, 0}, {"bike", 300, 0, 0}, {"car", 0, 3000, 0}, {"plane", 0, 0, 2000}};
    for (const auto& row : rides) {
        SCOPED_TRACE(row.ride);
        const std::optional<Picture> picture = Shoot("ride_from_behind", 3, "templates/player_bike",
                                                     std::string("templates/player_") + row.ride);
        ASSERT_TRUE(picture);
        const std::pair<int, int> looks[] = {{Find(*picture, ride, BikeTeal).count, row.teal},
                                             {Find(*picture, ride, CarRed).count, row.red},
                                             {Find(*picture, ride, WingBlue).count, row.wings}};
        for (const auto& [count, expected] : looks) {
            if (expected > 0) {
                EXPECT_GT(count, expected);
            } else {
                EXPECT_LT(count, 10);
            }
        }
    }
}

TEST_F(ShippedFallsLooks, TheSwapBurstSpreadsSoftSparksThatShrinkAndFade) {
    // The burst as a swap shows it, 2 above the rider at scale 3, emitted in the first frames.
    const Box view = {0, 180, 539, 959};
    const std::optional<Picture> early = Shoot("vehicle_burst", 12);
    const std::optional<Picture> halfway = Shoot("vehicle_burst", 30);
    const std::optional<Picture> late = Shoot("vehicle_burst", 42);
    ASSERT_TRUE(early && halfway && late);

    const Patch start = Find(*early, view, Spark);
    const int startFull = Find(*early, view, FullSpark).count;
    ASSERT_GT(start.count, 3000) << "a bright burst around the rider";
    EXPECT_GT(startFull, start.count / 2) << "at its start colour";

    // Halfway through their life the sparks show mostly faded into the road, not as flat discs.
    const Patch middle = Find(*halfway, view, Spark);
    ASSERT_GT(middle.count, 1000);
    EXPECT_LT(Find(*halfway, view, FullSpark).count, middle.count / 2);

    // Near their end: spread wider than at the start, and little of their colour left.
    const Patch end = Find(*late, view, Spark);
    EXPECT_GT(end.bounds.right - end.bounds.left, 2 * (start.bounds.right - start.bounds.left));
    EXPECT_LT(Find(*late, view, FullSpark).count, startFull / 20);
}

}  // namespace
}  // namespace Zelto::App
