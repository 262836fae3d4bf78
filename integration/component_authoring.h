#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/reflect.h"
#include "integration/serialized_component.h"

#include <type_traits>

namespace Zelto::ZeltoEcsIntegration {

/// The values a new ComponentAuthoring<Comp> starts with, before a file sets its fields: `Comp{}`, since
/// component types keep no non-zero default member initialisers. A component whose settings start
/// elsewhere, or that binding puts on with a fixed value outside its field list, specialises this
/// next to its authoring alias, naming each field it sets:
///
///     template <>
///     inline SpeedComp Zelto::ZeltoEcsIntegration::AuthoredDefaults<SpeedComp>() {
///         return {.speed = 1.0f};
///     }
template <class Comp>
Comp AuthoredDefaults() {
    return Comp{};
}

/// The authoring behaviour of a component whose binding is a plain copy of its settings. The settings
/// are the component's own fields as its field list names them (a ZELTO_REFLECT in the component;
/// state that systems keep stays out of the list), so one field is written once, on the component:
///
///     struct SpeedComp {
///         float speed;
///         ZELTO_REFLECT(SpeedComp, (), (speed))
///     };
///     using SpeedSerialized = Zelto::ZeltoEcsIntegration::ComponentAuthoring<SpeedComp>;
///     Engine::TypeRegistry::Register<SpeedSerialized>("SpeedSerialized");
///
/// A file gives `add`, then the component's listed fields; binding puts the whole component on the
/// entity, its unlisted fields at their AuthoredDefaults. The behaviour is the component (it derives
/// from it), so a component field that shares a name with a behaviour member (`enabled`, `transform`)
/// is ambiguous where it is named through the behaviour, and fails to compile there.
///
/// An authoring that computes what it adds (hides an object, resolves a reference, adds two
/// components) is a SerializedComponent of its own.
template <class Comp>
class ComponentAuthoring final : public SerializedComponent, public Comp {
    static_assert(std::is_class_v<Comp> && !std::is_final_v<Comp>,
                  "ComponentAuthoring: the component is a non-final class; the behaviour derives from it.");

  public:
    ComponentAuthoring() : Comp(AuthoredDefaults<Comp>()) {}

    ZELTO_REFLECT(ComponentAuthoring, (SerializedComponent, Comp), ())

    void AddComponent(Ecs::Entity entity, Ecs::World& /*world*/) override {
        entity.AddComponent<Comp>() = static_cast<const Comp&>(*this);
    }

    /// The load-time hooks a component's authoring may register (TypeRegistry::Register's afterLoad):
    /// a content check (Engine::ContentError on a broken setting), and a fill of settings a file left
    /// empty from the authoring's object. Each is defined only by an explicit specialisation for its
    /// component, declared next to the component's authoring alias.
    static void CheckContent(ComponentAuthoring& authoring);
    static void FillFromObject(ComponentAuthoring& authoring);
};

}  // namespace Zelto::ZeltoEcsIntegration
