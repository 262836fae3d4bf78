// 500 boxes settling on a floor for 600 fixed steps: through our physics layer (transform sync,
// write-back and contact reports included) and, in the same run, the same scene built directly on
// Bullet's world with the same world settings. Compare the two mean step times, over the whole run and
// over each half: the boxes fall and settle in the first, and sleep through the second.
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_module.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/engine_module.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int BoxCount = 500;
constexpr int Steps = 600;
constexpr int SettlingSteps = Steps / 2;
constexpr float StepSeconds = 0.02f;

/// Where box `i` starts: a 10 x 10 grid, five layers high, each layer a little offset.
btVector3 StartOf(int i) {
    const int layer = i / 100;
    const int row = (i / 10) % 10;
    const int column = i % 10;
    const float offset = 0.1f * static_cast<float>(layer);
    return {1.2f * static_cast<float>(column) + offset, 0.55f + 1.1f * static_cast<float>(layer),
            1.2f * static_cast<float>(row) + offset};
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

/// Seconds spent in the steps of one run, in the settling half and the sleeping half.
struct Run {
    double settling = 0.0;
    double asleep = 0.0;
    /// Boxes still awake when the sleeping half begins (0 for a fair split).
    int awakeAtHalf = 0;

    void Add(const Run& other) {
        settling += other.settling;
        asleep += other.asleep;
        awakeAtHalf = std::max(awakeAtHalf, other.awakeAtHalf);
    }
    [[nodiscard]] double total() const { return settling + asleep; }
};

/// Runs `step()` Steps times, timing each half; `awake()` counts the boxes awake at the half.
template <class Step, class Awake>
Run TimeSteps(const Step& step, const Awake& awake) {
    Run run;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Steps; ++i) {
        if (i == SettlingSteps) {
            run.settling = Seconds(start);
            run.awakeAtHalf = awake();
            start = std::chrono::steady_clock::now();
        }
        step();
    }
    run.asleep = Seconds(start);
    return run;
}

/// The steps of one settling through our layer (the scene's set-up not counted).
Run OurLayer() {
    Engine::ResetForTests();
    Engine::Physics::SetAutoSimulation(false);
    const Engine::Ref<Engine::SceneObject> floor = Engine::SceneObject::Create("Floor");
    floor->transform()->SetPosition({6.0f, -0.5f, 6.0f});
    floor->AddBehaviour<Engine::BoxCollider>()->size = {40.0f, 1.0f, 40.0f};
    std::vector<Engine::Ref<Engine::Rigidbody>> bodies;
    for (int i = 0; i < BoxCount; ++i) {
        const Engine::Ref<Engine::SceneObject> box = Engine::SceneObject::Create("Box " + std::to_string(i));
        const btVector3 start = StartOf(i);
        box->transform()->SetPosition({start.x(), start.y(), start.z()});
        box->AddBehaviour<Engine::BoxCollider>();
        // No drag, so that the motion is the one Bullet computes alone.
        bodies.push_back(box->AddBehaviour<Engine::Rigidbody>());
        bodies.back()->angularDrag = 0.0f;
    }
    const Run run =
        TimeSteps([] { Engine::Physics::Simulate(StepSeconds); },
                  [&bodies] {
                      return static_cast<int>(std::count_if(
                          bodies.begin(), bodies.end(),
                          [](const Engine::Ref<Engine::Rigidbody>& body) { return !body->IsSleeping(); }));
                  });
    bodies.clear();
    Engine::ResetForTests();
    return run;
}

/// The same on Bullet's world alone, with the world settings our layer uses.
Run BulletAlone() {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    btBoxShape floorShape(btVector3(20.0f, 0.5f, 20.0f));
    btCollisionObject floor;
    floor.setCollisionShape(&floorShape);
    floor.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(6.0f, -0.5f, 6.0f)));
    world.addCollisionObject(&floor);
    btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
    btVector3 inertia;
    boxShape.calculateLocalInertia(1.0f, inertia);
    std::vector<std::unique_ptr<btRigidBody>> boxes;
    for (int i = 0; i < BoxCount; ++i) {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &boxShape, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), StartOf(i));
        boxes.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(boxes.back().get());
    }
    const Run run =
        TimeSteps([&world] { world.stepSimulation(StepSeconds, 0, StepSeconds); },
                  [&boxes] {
                      return static_cast<int>(std::count_if(
                          boxes.begin(), boxes.end(),
                          [](const std::unique_ptr<btRigidBody>& box) { return box->isActive(); }));
                  });
    for (const std::unique_ptr<btRigidBody>& box : boxes) {
        world.removeRigidBody(box.get());
    }
    world.removeCollisionObject(&floor);
    return run;
}

/// Both in turn, each iteration, so that a change in the machine's load falls on both alike. The
/// counters are the two mean step times (microseconds) and their ratio, over the whole run and over
/// each half, and the boxes still awake when the second half began (the larger of the two worlds).
void SettlingBoxes(benchmark::State& state) {
    Engine::InstallModule<Engine::PhysicsModule>();
    Run ours;
    Run alone;
    while (state.KeepRunning()) {
        const Run ourRun = OurLayer();
        const Run aloneRun = BulletAlone();
        ours.Add(ourRun);
        alone.Add(aloneRun);
        state.SetIterationTime(ourRun.total() + aloneRun.total());
    }
    const auto runs = static_cast<double>(state.iterations());
    const auto perStep = [runs](double seconds, int steps) { return seconds * 1.0e6 / (runs * steps); };
    state.counters["our_step_us"] = perStep(ours.total(), Steps);
    state.counters["bullet_step_us"] = perStep(alone.total(), Steps);
    state.counters["ratio"] = ours.total() / alone.total();
    state.counters["settling_our_us"] = perStep(ours.settling, SettlingSteps);
    state.counters["settling_bullet_us"] = perStep(alone.settling, SettlingSteps);
    state.counters["settling_ratio"] = ours.settling / alone.settling;
    state.counters["asleep_our_us"] = perStep(ours.asleep, Steps - SettlingSteps);
    state.counters["asleep_bullet_us"] = perStep(alone.asleep, Steps - SettlingSteps);
    state.counters["asleep_ratio"] = ours.asleep / alone.asleep;
    state.counters["awake_at_half"] = std::max(ours.awakeAtHalf, alone.awakeAtHalf);
}

// Repeated, so that a busy machine shows in the spread; compare the medians.
BENCHMARK(SettlingBoxes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
