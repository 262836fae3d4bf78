// What the game's camera shows of the shipped levels: every target is wholly on the screen for as long
// as a throw can reach it, on the portrait and the landscape screen.

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/targets/pointer_comp.h"
#include "tests/app/shipped_level.h"
#include "tests/support/test_resets.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace Zelto::App::Testing {
namespace {

/// How far the rider moves between two looks.
constexpr float Step = 0.5f;

/// What a player must see of a target to aim at it: its marker and, of a house, the doorstep (its mat
/// and its door; the building behind may run off the screen's edge), of the others all they show.
std::vector<Engine::Bounds> TargetBoxes(const Target& target) {
    std::vector<Engine::Bounds> boxes =
        MeshBoxes(*target.entity.GetComponent<ZeltoGame::Components::PointerComp>().pointer->transform());
    if (target.kind != TargetKind::Doorstep) {
        const std::vector<Engine::Bounds> all = MeshBoxes(*target.root);
        return all;
    }
    for (const char* part : {"Mat", "Door"}) {
        const Engine::Ref<Engine::Transform> child = target.root->Find(part);
        if (!child) {
            ADD_FAILURE() << target.name << " has no " << part;
            continue;
        }
        const std::vector<Engine::Bounds> more = MeshBoxes(*child);
        boxes.insert(boxes.end(), more.begin(), more.end());
    }
    return boxes;
}

TEST(CameraFraming, EveryTargetIsWhollyOnTheScreenWhileAThrowCanReachIt) {
    ForEveryShippedLevelClear([](ShippedLevel& level, const std::string&) {
        const std::vector<Target> targets = level.Targets();
        // The first place each target was seen cut off, so a failure reads as one line a target.
        std::map<std::string, std::string> cut;
        const float end = level.movement().spline->Evaluate(1.0).position.z;
        for (float z = level.riderPosition().z; z <= end; z += Step) {
            level.PlaceRiderAt(z);
            ASSERT_FALSE(level.failed()) << "the rider crashed at z " << z;
            const Engine::Vector3 rider = level.riderPosition();
            for (const Target& target : targets) {
                const Engine::Vector3 aim = target.root->position();
                if (aim.z <= rider.z || cut.contains(target.name) ||
                    target.entity.GetComponent<ZeltoGame::Components::PointerComp>().isHit ||
                    !WithinReach(level.throwStart(), aim)) {
                    continue;
                }
                for (const Engine::Bounds& box : TargetBoxes(target)) {
                    Engine::Vector3 outside;
                    if (!OnScreen(level.camera(), box, &outside)) {
                        std::ostringstream seen;
                        seen << NameOf(target.kind) << " " << aim.z - rider.z
                             << " ahead: a corner at viewport (" << outside.x << ", " << outside.y << ")";
                        cut.emplace(target.name, seen.str());
                        break;
                    }
                }
            }
        }
        for (const auto& [name, seen] : cut) {
            ADD_FAILURE() << name << ", the " << seen;
        }
    });
}

}  // namespace
}  // namespace Zelto::App::Testing
