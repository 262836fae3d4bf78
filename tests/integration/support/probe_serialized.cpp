/*
 * Authoring behaviours for tests: when a binding runs them, each adds a component, and
 * ProbeSerialized records in its own what it saw on the entity at that moment.
 */
#include "tests/integration/support/probe_serialized.h"

#include "integration/components/transform_comp.h"

namespace Zelto::ZeltoEcsIntegration::Testing {

void MarkSerialized::AddComponent(Ecs::Entity entity, Ecs::World& /*world*/) {
    entity.AddComponent<MarkComp>().value = value;
}

std::vector<std::string>& ProbeSerialized::Log() {
    static std::vector<std::string> log;
    return log;
}

void ProbeSerialized::AddComponent(Ecs::Entity entity, Ecs::World& /*world*/) {
    auto& probe = entity.AddComponent<ProbeComp>();
    // Read before the push below, so the first probe gets 0.
    probe.order = static_cast<int>(Log().size());
    probe.other = other ? other->entity : Ecs::Entity::Null;
    probe.sawTransform = entity.HasComponent<Components::TransformComp>();
    probe.sawMark = entity.HasComponent<MarkComp>();
    Log().push_back(label);
}

}  // namespace Zelto::ZeltoEcsIntegration::Testing
