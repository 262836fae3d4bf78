// 500 boxes settling on a floor for 600 fixed steps: through our physics layer (transform sync,
// write-back and contact reports included) and, in the same run, the same scene built directly on
// Bullet's world with the same world settings. Compare the two mean step times.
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

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int BoxCount = 500;
constexpr int Steps = 600;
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

/// Seconds for the steps of one settling through our layer (the scene's set-up not counted).
double OurLayer() {
    Engine::ResetForTests();
    Engine::Physics::SetAutoSimulation(false);
    const Engine::Ref<Engine::SceneObject> floor = Engine::SceneObject::Create("Floor");
    floor->transform()->SetPosition({6.0f, -0.5f, 6.0f});
    floor->AddBehaviour<Engine::BoxCollider>()->size = {40.0f, 1.0f, 40.0f};
    for (int i = 0; i < BoxCount; ++i) {
        const Engine::Ref<Engine::SceneObject> box = Engine::SceneObject::Create("Box " + std::to_string(i));
        const btVector3 start = StartOf(i);
        box->transform()->SetPosition({start.x(), start.y(), start.z()});
        box->AddBehaviour<Engine::BoxCollider>();
        // No drag, so that the motion is the one Bullet computes alone.
        box->AddBehaviour<Engine::Rigidbody>()->angularDrag = 0.0f;
    }
    const auto start = std::chrono::steady_clock::now();
    for (int step = 0; step < Steps; ++step) {
        Engine::Physics::Simulate(StepSeconds);
    }
    const double elapsed = Seconds(start);
    Engine::ResetForTests();
    return elapsed;
}

/// The same on Bullet's world alone, with the world settings our layer uses.
double BulletAlone() {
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
    const auto start = std::chrono::steady_clock::now();
    for (int step = 0; step < Steps; ++step) {
        world.stepSimulation(StepSeconds, 0, StepSeconds);
    }
    const double elapsed = Seconds(start);
    for (const std::unique_ptr<btRigidBody>& box : boxes) {
        world.removeRigidBody(box.get());
    }
    world.removeCollisionObject(&floor);
    return elapsed;
}

/// Both in turn, each iteration, so that a change in the machine's load falls on both alike. The
/// counters are the two mean step times (microseconds) and their ratio.
void SettlingBoxes(benchmark::State& state) {
    Engine::InstallModule<Engine::PhysicsModule>();
    double ours = 0.0;
    double alone = 0.0;
    while (state.KeepRunning()) {
        const double ourSeconds = OurLayer();
        const double aloneSeconds = BulletAlone();
        ours += ourSeconds;
        alone += aloneSeconds;
        state.SetIterationTime(ourSeconds + aloneSeconds);
    }
    const double steps = static_cast<double>(state.iterations()) * Steps;
    state.counters["our_step_us"] = ours * 1.0e6 / steps;
    state.counters["bullet_step_us"] = alone * 1.0e6 / steps;
    state.counters["ratio"] = ours / alone;
}

// Repeated, so that a busy machine shows in the spread; compare the medians.
BENCHMARK(SettlingBoxes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
