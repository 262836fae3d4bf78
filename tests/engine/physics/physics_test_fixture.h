#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine::Testing {

/// Writes every contact report it hears as "<Callback> <other collider's object>", and keeps the
/// collision records.
class ContactProbe final : public Behaviour, public ContactListener {
  public:
    std::vector<std::string> events;
    std::vector<Collision> collisions;

    void OnCollisionEnter(const Collision& collision) override { Note("CollisionEnter", collision); }
    void OnCollisionExit(const Collision& collision) override { Note("CollisionExit", collision); }
    void OnTriggerEnter(Ref<Collider> other) override { events.push_back("TriggerEnter " + NameOf(other)); }
    void OnTriggerExit(Ref<Collider> other) override { events.push_back("TriggerExit " + NameOf(other)); }

  private:
    static std::string NameOf(const Ref<Collider>& collider);
    void Note(const char* what, const Collision& collision);
};

/// How a test object takes part: static (a collider only), or with a kinematic or a dynamic body.
enum class BodyKind { Static, Kinematic, Dynamic };

/// Installs the physics module; the shared reset has emptied the engine before.
class PhysicsTest : public ::testing::Test {
  protected:
    PhysicsTest();

    /// A root object at `position` with a box collider of `size` and a body of `kind`.
    static Ref<SceneObject> MakeBox(const std::string& name, Vector3 position, Vector3 size = Vector3::one,
                                    BodyKind kind = BodyKind::Static, bool trigger = false);
    /// As MakeBox with a sphere of `radius`.
    static Ref<SceneObject> MakeSphere(const std::string& name, Vector3 position, float radius,
                                       BodyKind kind = BodyKind::Static, bool trigger = false);
    static void AddBody(SceneObject& object, BodyKind kind);
    /// Runs `frames` frames of one fixed step each.
    static void Steps(int frames = 1);
};

}  // namespace Engine::Testing
