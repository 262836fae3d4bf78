/*
 * Loads one level into the engine and gives tests a handle to pose its rider, step it and read its
 * state. The constructor wakes the level and finds its controller, through which the accessors
 * reach the ECS world. HoldStill and ClearTheWay set flags that Frame applies before each engine
 * frame, so their hold on the rider starts with the next Frame. The free functions supply the
 * geometry: reach of a throw, world boxes of meshes, and whether a box is on screen.
 * ForEveryShippedLevelClear joins these into a loop over levels and screens.
 */
#include "tests/app/shipped_level.h"

#include "ecs/world/filter.h"
#include "ecs/world/world.h"
#include "engine/assets/async_operation.h"
#include "engine/assets/scene_manager.h"
#include "engine/input/screen.h"
#include "engine/math/mathf.h"
#include "engine/math/matrix4x4.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/find.h"
#include "engine/scene/scene_object.h"
#include "engine/services/spline.h"
#include "engine/services/spline_sample.h"
#include "game/shared/constants.h"
#include "game/targets/bottle_comp.h"
#include "game/targets/house_comp.h"
#include "game/targets/movable_platform_comp.h"
#include "game/targets/physics_obstacle_comp.h"
#include "game/targets/physics_obstacle_system.h"
#include "game/targets/pointer_comp.h"
#include "game/targets/target_citizen_comp.h"
#include "game/targets/trigger_button_comp.h"
#include "integration/components/transform_comp.h"
#include "integration/components/trigger_comp.h"
#include "tests/app/shipped_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace Zelto::App::Testing {
namespace {

using Engine::Vector3;
using ZeltoGame::Constants;
using ZeltoGame::Components::MovementComp;
using ZeltoGame::Components::PlayerComp;

// The filters are those of the level's own systems: a filter made after the level woke would not hold
// the entities made before it.
using PlayerFilter = Ecs::Filter<PlayerComp, ZeltoEcsIntegration::Components::TransformComp, MovementComp>;
using BarrierFilter =
    Ecs::Filter<ZeltoGame::Components::MovablePlatformComp, ZeltoEcsIntegration::Components::TransformComp>;
using TargetFilter =
    Ecs::Filter<ZeltoGame::Components::PointerComp, ZeltoEcsIntegration::Components::TransformComp>;

/// The rider's progress while the way is cleared: above what crashes into obstacles by more than a
/// pass or two in one frame takes away.
constexpr float ClearProgress = ZeltoGame::Systems::PhysicsObstacleSystem::SmashProgress + 2.0f;
/// Frames a level takes to load and wake.
constexpr int WakeFrames = 3;

}  // namespace

std::string_view NameOf(TargetKind kind) noexcept {
    switch (kind) {
        case TargetKind::Doorstep:
            return "doorstep";
        case TargetKind::Crates:
            return "crates";
        case TargetKind::Bottle:
            return "bottle";
        case TargetKind::PasserBy:
            return "passer-by";
        case TargetKind::Button:
            return "button";
    }
    return "?";
}

std::vector<std::string> ShippedLevels() {
    std::vector<std::string> levels;
    for (const auto& entry : std::filesystem::directory_iterator(ZELTO_SHIPPED_ASSETS_DIR "/scenes/levels")) {
        if (entry.path().extension() == ".json") {
            // The stem drops folder and extension, so level_01.json becomes
            // scenes/levels/level_01.
            levels.push_back("scenes/levels/" + entry.path().stem().string());
        }
    }
    // Directory iteration has no set order. Sorting as text gives play order only while numbers
    // are zero-padded: level_02 comes before level_10, but level_2 would come after it.
    std::sort(levels.begin(), levels.end());
    return levels;
}

bool WithinReach(Vector3 throwStart, Vector3 point) noexcept {
    // The aim's inverse: the forward factor from the forward reach, the sideways one from the reach
    // across at that factor; the stick's (sideways, 2 forward - 1) must lie in the unit disc.
    const float forward = (point.z - throwStart.z - Constants::MinZDistance) /
                          (Constants::MaxZDistance - Constants::MinZDistance);
    // Outside 0 to 1 the disc test would fail too, as up would lie beyond 1 or -1; returning here
    // keeps the interpolation between its two ends.
    if (forward < 0.0f || forward > 1.0f) {
        return false;
    }
    const float sideways = (point.x - throwStart.x) /
                           Engine::Mathf::Lerp(Constants::MinXDistance, Constants::MaxXDistance, forward);
    const float up = forward * 2.0f - 1.0f;
    // At forward 0.5, up is 0 and sideways may span -1 to 1. At 0.75, up is 0.5 and sideways may
    // reach about 0.87. At 0 or 1 only a point straight ahead passes.
    return sideways * sideways + up * up <= 1.0f;
}

std::vector<Engine::Bounds> MeshBoxes(const Engine::Transform& object) {
    std::vector<Engine::Bounds> boxes;
    for (const Engine::Ref<Engine::MeshFilter>& filter :
         object.sceneObject()->GetBehavioursInChildren<Engine::MeshFilter>(/*includeInactive=*/true)) {
        if (!filter->sharedMesh) {
            continue;
        }
        const Engine::Bounds local = filter->sharedMesh->bounds();
        const Engine::Matrix4x4 toWorld = filter->transform()->localToWorldMatrix();
        // Starts as a point at the transformed centre, which lies inside the result and so cannot
        // enlarge it; a box started at the world origin would stretch to include the origin.
        Engine::Bounds world(toWorld.MultiplyPoint3x4(local.center), Vector3::zero);
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of corner choose the signs of x, y and z: corner 5 is binary 101 and
            // gives (1, -1, 1). All eight are needed because a rotation can make any of them the
            // outermost.
            const Vector3 sign((corner & 1) != 0 ? 1.0f : -1.0f, (corner & 2) != 0 ? 1.0f : -1.0f,
                               (corner & 4) != 0 ? 1.0f : -1.0f);
            world.Encapsulate(toWorld.MultiplyPoint3x4(local.center + Vector3::Scale(local.extents, sign)));
        }
        boxes.push_back(world);
    }
    return boxes;
}

bool OnScreen(const Engine::Camera& camera, const Engine::Bounds& box, Vector3* outside) {
    // A margin is at most 0.5, so the first corner replaces this start value, and outside is
    // written even when the whole box is on screen.
    float worst = 1.0f;
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 sign((corner & 1) != 0 ? 1.0f : -1.0f, (corner & 2) != 0 ? 1.0f : -1.0f,
                           (corner & 4) != 0 ? 1.0f : -1.0f);
        const Vector3 viewport = camera.WorldToViewportPoint(box.center + Vector3::Scale(box.extents, sign));
        // The margin is the distance to the nearest screen edge, negative outside: (0.9, 0.4)
        // gives 0.1 and (1.2, 0.5) gives -0.2. A corner at or behind the near plane gets -1
        // outright, because its projected x and y could still fall between 0 and 1.
        const float margin = viewport.z <= camera.nearClipPlane
                                 ? -1.0f
                                 : std::min({viewport.x, 1.0f - viewport.x, viewport.y, 1.0f - viewport.y});
        if (margin < worst) {
            worst = margin;
            if (outside != nullptr) {
                *outside = viewport;
            }
        }
    }
    return worst >= 0.0f;
}

ShippedLevel::ShippedLevel(const std::string& scene, ScreenSize size) {
    // One test may build many levels in turn, as ForEveryShippedLevelClear does, so each resets
    // the engine before setting it up.
    Engine::ResetForTests();
    SetUpShippedGame(data_.path());
    Engine::Screen::SetSize(size.width, size.height);
    const Engine::AsyncOperation load = Engine::SceneManager::LoadSceneAsync(scene);
    for (int frame = 0; frame < WakeFrames; ++frame) {
        Engine::RunFrame(FrameTime);
    }
    EXPECT_TRUE(load.succeeded()) << load.error();
    controller_ = Engine::FindFirstActive<ZeltoGame::LevelController>();
    if (!controller_) {
        ADD_FAILURE() << scene << " runs no level controller";
        // The accessors dereference controller_ unchecked, so no object may exist without one. The
        // expectation on the load does not stop the constructor; this throw does.
        throw std::runtime_error("no level");
    }
}

void ShippedLevel::Frame(int count) {
    for (int frame = 0; frame < count; ++frame) {
        auto& players = world().GetFilter<PlayerFilter>();
        for (const int i : players) {
            if (still_) {
                // A vehicle swap brings the new template's speed.
                if (players.Get3(i).speed > 0.0f) {
                    // Zero is not saved. With a speed of 5, the first held frame saves 5 and
                    // writes 0; the second reads that 0, and saving it would leave RideOn nothing
                    // to restore.
                    speed_ = players.Get3(i).speed;
                }
                players.Get3(i).speed = 0.0f;
            }
            if (clear_) {
                // Written anew before each frame, so that progress lost in one frame does not add
                // up over the next ones.
                players.Get1(i).progress = ClearProgress;
            }
        }
        Engine::RunFrame(FrameTime);
    }
}

// Needs at least one Frame run while held still, since that is where speed_ is saved; before that
// it is 0. HoldStill(false) alone would leave the rider at speed 0.
void ShippedLevel::RideOn() {
    still_ = false;
    movement().speed = speed_;
}

// Activates the barriers the filter holds at the time of the call, while the progress is kept up
// by Frame.
void ShippedLevel::ClearTheWay() {
    auto& barriers = world().GetFilter<BarrierFilter>();
    for (const int i : barriers) {
        barriers.Get1(i).isActivated = true;
    }
    clear_ = true;
}

void ShippedLevel::PlaceRiderAt(float z) {
    MovementComp& ride = movement();
    // The roads run along +z, so z grows with the place on the road: halve the step until it is found.
    double low = 0.0;
    double high = 1.0;
    for (int step = 0; step < 40; ++step) {
        // If the road is still short of z at 0.5, low becomes 0.5 and 0.75 is tried next. Forty
        // halvings narrow the gap to about 1e-12 of the range. A z before the road ends at 0, one
        // beyond it just below 1.
        const double middle = (low + high) * 0.5;
        (ride.spline->Evaluate(middle).position.z < z ? low : high) = middle;
    }
    ride.splinePos = low;
    // Setting splinePos does not itself change the transform that riderPosition reads; the frame
    // lets the level act on it. A rider not held still may also ride on during it.
    Frame();
}

// Takes the filter's first entry unchecked, so a rider must exist. Fetch the reference again after
// a Frame, as a swap may have replaced the character.
PlayerComp& ShippedLevel::player() const {
    return world().GetFilter<PlayerFilter>().Get1(0);
}

MovementComp& ShippedLevel::movement() const {
    return world().GetFilter<PlayerFilter>().Get3(0);
}

Vector3 ShippedLevel::riderPosition() const {
    return world().GetFilter<PlayerFilter>().Get2(0).transform->position();
}

Vector3 ShippedLevel::throwStart() const {
    return player().newspaperStartTransform->position();
}

// The returned reference does not keep the camera alive, as the local Ref ends with the call; use
// it only while the level's camera exists.
const Engine::Camera& ShippedLevel::camera() const {
    const Engine::Ref<Engine::Camera> main = Engine::Camera::Main();
    if (!main) {
        throw std::runtime_error("the level has no main camera");
    }
    return *main;
}

std::vector<Target> ShippedLevel::Targets() const {
    std::vector<Target> targets;
    auto& filter = world().GetFilter<TargetFilter>();
    for (const int i : filter) {
        const Ecs::Entity entity = filter.GetEntity(i);
        // Doorstep is the assumption that the last branch confirms through HouseComp. The order
        // decides for an entity with several of these components: one with both BottleComp and
        // HouseComp counts as a bottle.
        TargetKind kind = TargetKind::Doorstep;
        if (entity.HasComponent<ZeltoGame::Components::PhysicsObstacleComp>()) {
            kind = TargetKind::Crates;
        } else if (entity.HasComponent<ZeltoGame::Components::BottleComp>()) {
            kind = TargetKind::Bottle;
        } else if (entity.HasComponent<ZeltoGame::Components::TargetCitizenComp>()) {
            kind = TargetKind::PasserBy;
        } else if (entity.HasComponent<ZeltoGame::Components::TriggerButtonComp>()) {
            kind = TargetKind::Button;
        } else if (!entity.HasComponent<ZeltoGame::Components::HouseComp>()) {
            ADD_FAILURE() << "a target of no kind the tests know";
            continue;
        }
        const Engine::Ref<Engine::Transform>& root = filter.Get2(i).transform;
        targets.push_back({entity, kind, root, root->sceneObject()->name()});
    }
    // Sorted by the positions at this moment; a list kept over later frames is not reordered if
    // targets move. Targets at equal z come in no set order.
    std::sort(targets.begin(), targets.end(),
              [](const Target& a, const Target& b) { return a.root->position().z < b.root->position().z; });
    return targets;
}

// Reads the component that belongs to target.kind, so the target should come from Targets, which
// sets the kind from the components present.
bool ShippedLevel::Hit(const Target& target) {
    switch (target.kind) {
        case TargetKind::Doorstep:
            return target.entity.GetComponent<ZeltoGame::Components::HouseComp>().windowLight->activeSelf();
        case TargetKind::Crates:
            return target.entity.GetComponent<ZeltoGame::Components::PhysicsObstacleComp>().isHit;
        case TargetKind::Bottle:
            // A bottle stops listening once hit.
            return !target.entity.HasComponent<ZeltoEcsIntegration::Components::TriggerComp>();
        case TargetKind::PasserBy:
            return target.entity.GetComponent<ZeltoGame::Components::TargetCitizenComp>().isHit;
        case TargetKind::Button:
            return target.entity.GetComponent<ZeltoGame::Components::TriggerButtonComp>().activated;
    }
    return false;
}

void ForEveryShippedLevelClear(
    const std::function<void(ShippedLevel& level, const std::string& scene)>& look) {
    for (const ScreenSize size : {Portrait, Landscape}) {
        for (const std::string& scene : ShippedLevels()) {
            // Declared before the level so that failures in its constructor carry the trace too.
            SCOPED_TRACE(scene + ", " + size.name);
            ShippedLevel level(scene, size);
            // No held frame has run when look is called; the rider's speed is zeroed by the first
            // Frame or PlaceRiderAt inside it.
            level.HoldStill(true);
            level.ClearTheWay();
            look(level, scene);
            // A fatal assertion leaves only the function it stands in, here look, so the loop has
            // to check for it. After a non-fatal failure the remaining levels still run.
            if (::testing::Test::HasFatalFailure()) {
                return;
            }
        }
    }
}

}  // namespace Zelto::App::Testing
