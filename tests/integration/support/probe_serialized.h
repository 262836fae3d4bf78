#pragma once

#include "ecs/world/entity.h"
#include "ecs/world/world.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "integration/scene_object_entity.h"
#include "integration/serialized_component.h"

#include <string>
#include <vector>

namespace Zelto::ZeltoEcsIntegration::Testing {

/// What MarkSerialized adds.
struct MarkComp {
    int value;
};

/// What ProbeSerialized adds: what it saw when its entity was bound.
struct ProbeComp {
    /// Its place in ProbeSerialized::Log().
    int order;
    /// The entity of the `other` binding behaviour at that moment; Entity::Null without one.
    Ecs::Entity other;
    bool sawTransform;
    bool sawMark;
};

/// Adds a MarkComp with `value`.
class MarkSerialized final : public SerializedComponent {
  public:
    int value = 0;
    ZELTO_REFLECT(MarkSerialized, (SerializedComponent), (value))

    void AddComponent(Ecs::Entity entity, Ecs::World& world) override;
};

/// Notes its binding in Log() (its label) and adds a ProbeComp.
class ProbeSerialized final : public SerializedComponent {
  public:
    std::string label;
    Engine::Ref<SceneObjectEntity> other;
    ZELTO_REFLECT(ProbeSerialized, (SerializedComponent), (label, other))

    /// The labels of the bindings, in order; cleared before each test.
    static std::vector<std::string>& Log();

    void AddComponent(Ecs::Entity entity, Ecs::World& world) override;
};

}  // namespace Zelto::ZeltoEcsIntegration::Testing
