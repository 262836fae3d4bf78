/*
 * Makes a physical skeleton imitate an animated one by feeding bone rotations to joint motors.
 * Awake pairs each joint with a reference bone by name and records its starting rotation; Update
 * then turns the bone's current rotation into a joint target. The three lists run in parallel, so
 * one index means the same joint in each. Setup is separate: neither Awake nor Update calls it.
 */
#include "game/targets/active_ragdoll_mono.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"

#include <cstddef>
#include <string>

namespace ZeltoGame::Mono {

Engine::Ref<Engine::Transform> ActiveRagdollMono::GetChild(const Engine::Ref<Engine::Transform>& t,
                                                           std::string_view name) {
    if (Engine::Ref<Engine::Transform> direct = t->Find(name)) {
        return direct;
    }
    // Depth first: the whole subtree of child 0 is searched before child 1, so with duplicate
    // names below the first level the lower index wins, even if its match lies deeper.
    for (int i = 0; i < t->childCount(); ++i) {
        if (Engine::Ref<Engine::Transform> found = GetChild(t->GetChild(i), name)) {
            return found;
        }
    }
    return {};
}

void ActiveRagdollMono::Awake() {
    joints_ = ragdollRoot->sceneObject()->GetBehavioursInChildren<Engine::ConfigurableJoint>();
    reference_.clear();
    initRotations_.clear();
    for (const Engine::Ref<Engine::ConfigurableJoint>& joint : joints_) {
        const std::string& boneName = joint->sceneObject()->name();
        Engine::Ref<Engine::Transform> bone = GetChild(referenceRoot, boneName);
        if (!bone) {
            Engine::Log::Error("ActiveRagdollMono on " + sceneObject()->name() +
                               ": the reference has no bone " + boneName + "; its joint stays undriven");
        }
        // A missing bone is stored too; skipping it would shift all later entries and pair joints
        // with the wrong bones.
        reference_.push_back(bone);
        initRotations_.push_back(joint->transform()->localRotation());
    }
    for (const Engine::Ref<Engine::Rigidbody>& body :
         sceneObject()->GetBehavioursInChildren<Engine::Rigidbody>()) {
        body->drag = rigidbodyDrag;
    }
}

void ActiveRagdollMono::Update() {
    // Built anew on every update, so changes to the spring, damper or force fields take effect
    // while running.
    const Engine::JointDrive drive{spring, positionDamper, maximumForce};
    for (std::size_t i = 0; i < joints_.size(); ++i) {
        Engine::ConfigurableJoint& joint = *joints_[i];
        joint.angularXDrive = drive;
        joint.angularYZDrive = drive;
        if (reference_[i]) {
            // The target is the way back from the bone's current rotation to the joint's starting
            // one. For turns about one axis, a start of 20 degrees and a bone at 50 give -30; a
            // bone still at the start gives no turn.
            joint.targetRotation =
                Engine::Quaternion::Inverse(reference_[i]->localRotation()) * initRotations_[i];
        }
    }
}

// Both roots must carry an Animator with its hips set, as these are read unchecked. Existing
// bodies and joints are reused, so a second run adds no duplicates.
void ActiveRagdollMono::Setup() const {
    const Engine::Ref<Engine::Transform> referenceHips =
        referenceRoot->sceneObject()->GetBehaviour<Engine::Animator>()->hips;
    const Engine::Ref<Engine::Transform> ragdollHips =
        ragdollRoot->sceneObject()->GetBehaviour<Engine::Animator>()->hips;

    Engine::Ref<Engine::Rigidbody> anchor = referenceHips->sceneObject()->GetBehaviour<Engine::Rigidbody>();
    if (!anchor) {
        anchor = referenceHips->sceneObject()->AddBehaviour<Engine::Rigidbody>();
    }
    // Kinematic, so forces from the pinned ragdoll cannot push the reference hips away from their
    // animation.
    anchor->isKinematic = true;
    Engine::Ref<Engine::FixedJoint> pin = ragdollHips->sceneObject()->GetBehaviour<Engine::FixedJoint>();
    if (!pin) {
        pin = ragdollHips->sceneObject()->AddBehaviour<Engine::FixedJoint>();
    }
    pin->connectedBody = anchor;

    for (const Engine::Ref<Engine::Joint>& joint : sceneObject()->GetBehavioursInChildren<Engine::Joint>()) {
        joint->enablePreprocessing = false;
        if (auto* configurable = dynamic_cast<Engine::ConfigurableJoint*>(joint.Get())) {
            configurable->projectionMode = Engine::JointProjectionMode::PositionAndRotation;
        } else if (auto* character = dynamic_cast<Engine::CharacterJoint*>(joint.Get())) {
            character->enableProjection = true;
        }
    }
}

}  // namespace ZeltoGame::Mono
