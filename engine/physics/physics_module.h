#pragma once

#include "engine/runtime/engine_module.h"

#include <memory>

namespace Engine {

namespace detail {
class PhysicsWorld;
}

/// The physics area as an engine module: install it once at start-up (and in test programs) with
/// `Engine::InstallModule<Engine::PhysicsModule>()`. It registers the physics components with the
/// scene-file loader (Rigidbody, BoxCollider, SphereCollider, CapsuleCollider, FixedJoint,
/// CharacterJoint, ConfigurableJoint), reads assets/settings/physics.json and fills LayerNames from
/// it, runs the physics step in FrameStage::PhysicsStep while automatic simulation is on, and switches
/// automatic simulation on whenever a scene load completes (when no collider is left then, Bullet's
/// broadphase starts afresh, so the scene plays as in a new world). Its reset builds a new, empty world
/// with the default settings.
class PhysicsModule final : public EngineModule {
  public:
    PhysicsModule();
    ~PhysicsModule() override;

    [[nodiscard]] std::string_view name() const override { return "physics"; }
    void Install(ModuleSetup& setup) override;
    void Reset() override;

    void OnBehaviourEnabled(Behaviour& behaviour) override;
    void OnBehaviourDisabled(Behaviour& behaviour) override;
    void OnLayerChanged(SceneObject& object, int previousLayer) override;
    void OnSceneLoadCompleted(Scene& scene) override;

    /// The world; for the physics library's own use.
    [[nodiscard]] detail::PhysicsWorld& world() noexcept { return *world_; }

  private:
    /// The tracked types, in KindOf's numbering.
    enum Kind : std::size_t { ColliderKind, RigidbodyKind, JointKind };

    std::unique_ptr<detail::PhysicsWorld> world_;
};

}  // namespace Engine
