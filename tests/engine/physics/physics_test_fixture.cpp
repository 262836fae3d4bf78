/*
 * Builds the small scenes the physics tests run in, steps them and logs the contacts their objects
 * report. A reset registered during static initialisation empties the engine before a test, and
 * the fixture's constructor then installs the physics module, so scenes are made after both. The
 * Make functions give an object its place, its collider and then its body, and Steps drives it
 * through whole engine frames.
 */
#include "tests/engine/physics/physics_test_fixture.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_module.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/engine_module.h"
#include "engine/runtime/frame_loop.h"
#include "tests/support/test_resets.h"

namespace Engine::Testing {
namespace {

// Every test starts from an empty engine (with the physics module installed by the fixture).
const bool registered = Zelto::TestSupport::ResetBeforeEachTest([] {
    ResetForTests();
    Log::ResetForTests();
});

}  // namespace

std::string ContactProbe::NameOf(const Ref<Collider>& collider) {
    // An empty reference is logged as (gone) instead of being followed to its object.
    return collider ? collider->sceneObject()->name() : std::string("(gone)");
}

void ContactProbe::Note(const char* what, const Collision& collision) {
    events.push_back(std::string(what) + " " + NameOf(collision.collider));
    collisions.push_back(collision);
}

PhysicsTest::PhysicsTest() {
    InstallModule<PhysicsModule>();
}

void PhysicsTest::AddBody(SceneObject& object, BodyKind kind) {
    // Static means no Rigidbody at all, so looking one up on such an object has nothing to find.
    if (kind == BodyKind::Static) {
        return;
    }
    const Ref<Rigidbody> body = object.AddBehaviour<Rigidbody>();
    body->isKinematic = kind == BodyKind::Kinematic;
}

Ref<SceneObject> PhysicsTest::MakeBox(const std::string& name, Vector3 position, Vector3 size, BodyKind kind,
                                      bool trigger) {
    Ref<SceneObject> object = SceneObject::Create(name);
    object->transform()->SetPosition(position);
    const Ref<BoxCollider> box = object->AddBehaviour<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    AddBody(*object, kind);
    return object;
}

Ref<SceneObject> PhysicsTest::MakeSphere(const std::string& name, Vector3 position, float radius,
                                         BodyKind kind, bool trigger) {
    Ref<SceneObject> object = SceneObject::Create(name);
    object->transform()->SetPosition(position);
    const Ref<SphereCollider> sphere = object->AddBehaviour<SphereCollider>();
    sphere->radius = radius;
    sphere->isTrigger = trigger;
    AddBody(*object, kind);
    return object;
}

void PhysicsTest::Steps(int frames) {
    for (int i = 0; i < frames; ++i) {
        // A frame as long as the fixed step carries one physics step, so Steps(10) covers 0.2 s at
        // a step of 0.02 s.
        RunFrame(Time::fixedDeltaTime());
    }
}

}  // namespace Engine::Testing
