#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/reflect.h"
#include "lib/core/zelto_mono.h"

namespace Zelto::ZeltoEcsIntegration {

/// The base of the authoring behaviours: a behaviour on a bound scene object whose settings describe
/// components of the object's entity. When the object is bound (SceneObjectEntity), each one whose
/// `add` is set puts its components on the entity, in attach order, after the entity got its
/// `TransformComp`; a behaviour attached later sees the components of those attached earlier. It runs
/// once per binding and keeps no state of its own afterwards.
///
/// An authoring that only copies its settings into one component is a ComponentAuthoring of that
/// component. Any other subclass declares its settings as public fields with a field list, registers
/// with the scene-file loader, and implements AddComponent:
///
///     class SpeedSerialized final : public Zelto::ZeltoEcsIntegration::SerializedComponent {
///       public:
///         float kilometresPerHour = 3.6f;
///         ZELTO_REFLECT(SpeedSerialized, (Zelto::ZeltoEcsIntegration::SerializedComponent),
///                       (kilometresPerHour))
///         void AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World&) override {
///             entity.AddComponent<SpeedComp>().metresPerSecond = kilometresPerHour / 3.6f;
///         }
///     };
///     Engine::TypeRegistry::Register<SpeedSerialized>("SpeedSerialized");
class SerializedComponent : public ZeltoLib::Mono::ZeltoMono {
  public:
    /// Whether binding calls AddComponent.
    bool add = true;
    ZELTO_REFLECT(SerializedComponent, (), (add))

    /// Puts this behaviour's components on `entity`, which already has its `TransformComp`. `world` is
    /// the world the binding was asked for.
    virtual void AddComponent(Ecs::Entity entity, Ecs::World& world) = 0;

  protected:
    SerializedComponent() = default;
};

}  // namespace Zelto::ZeltoEcsIntegration
