/*
 * Connects the Bullet world to the engine's life cycle. Installing puts the simulation step into
 * the frame, registers the component types and loads the project's settings; from then on, tracked
 * behaviours enter the world when enabled and leave it when disabled. A reset swaps in a new world
 * and loads the settings again, so the code here reaches the world through world_ at the time of
 * use.
 */
#include "engine/physics/physics_module.h"

#include "engine/assets/layer_names.h"
#include "engine/assets/type_registry.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/detail/physics_world.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/module_setup.h"

namespace Engine {
namespace {

void RegisterPhysicsTypes() {
    TypeRegistry::Register<Rigidbody>("Rigidbody");
    TypeRegistry::Register<BoxCollider>("BoxCollider");
    TypeRegistry::Register<SphereCollider>("SphereCollider");
    TypeRegistry::Register<CapsuleCollider>("CapsuleCollider");
    TypeRegistry::Register<FixedJoint>("FixedJoint");
    TypeRegistry::Register<CharacterJoint>("CharacterJoint");
    TypeRegistry::Register<ConfigurableJoint>("ConfigurableJoint");
}

/// The project's settings, and scene files' layer names through them.
void UseProjectSettings() {
    // The result is not looked at: when the file can't be read, the settings in force stay and the
    // layer table below is still set.
    Physics::LoadSettings();
    LayerNames::SetTable([](std::string_view name) { return Physics::NameToLayer(name); });
}

}  // namespace

PhysicsModule::PhysicsModule() : world_(std::make_unique<detail::PhysicsWorld>()) {
    // KindOf numbers the types in the order given here, so it has to match the Kind enum; swapping
    // two would make the handlers below cast to the wrong type.
    Track<Collider, Rigidbody, Joint>();
}

// Defined here because the header only declares PhysicsWorld, and unique_ptr needs the complete
// type to delete it.
PhysicsModule::~PhysicsModule() = default;

void PhysicsModule::Install(ModuleSetup& setup) {
    // Captures this and not the world itself, because Reset replaces the object that world_ points
    // to.
    setup.RunIn(FrameStage::PhysicsStep, "simulation step", [this] {
        if (world_->autoSimulation) {
            world_->Step(Time::fixedDeltaTime());
        }
    });
    setup.RegisterTypes(&RegisterPhysicsTypes);
    UseProjectSettings();
}

void PhysicsModule::Reset() {
    // Every object is gone by now, so nothing takes part in the old world any more.
    world_ = std::make_unique<detail::PhysicsWorld>();
    // Must follow the swap, since the new world starts with default settings.
    UseProjectSettings();
}

void PhysicsModule::OnBehaviourEnabled(Behaviour& behaviour) {
    // The kind decides the cast; behaviours of other types end in the default case and are
    // ignored.
    switch (KindOf(behaviour)) {
        case ColliderKind:
            world_->AddCollider(static_cast<Collider&>(behaviour));
            break;
        case RigidbodyKind:
            world_->AddBody(static_cast<Rigidbody&>(behaviour));
            break;
        case JointKind:
            world_->AddJoint(static_cast<Joint&>(behaviour));
            break;
        default:
            break;
    }
}

void PhysicsModule::OnBehaviourDisabled(Behaviour& behaviour) {
    switch (KindOf(behaviour)) {
        case ColliderKind:
            world_->RemoveCollider(static_cast<Collider&>(behaviour));
            break;
        case RigidbodyKind:
            world_->RemoveBody(static_cast<Rigidbody&>(behaviour));
            break;
        case JointKind:
            world_->RemoveJoint(static_cast<Joint&>(behaviour));
            break;
        default:
            break;
    }
}

void PhysicsModule::OnLayerChanged(SceneObject& object, int /*previousLayer*/) {
    world_->RefreshLayer(object);
}

void PhysicsModule::OnSceneLoadCompleted(Scene& /*scene*/) {
    world_->autoSimulation = true;
    // The old scenes' objects are gone and the new one's not awake yet: a scene plays as in a new
    // world, whatever was played before it.
    world_->StartBroadphaseAfresh();
}

}  // namespace Engine
