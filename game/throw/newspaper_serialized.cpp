/*
 * Checks a newspaper's authoring as its file loads and later passes its trail on to the entity.
 * CheckContent rejects a missing trail, which is why AddComponent can use the trail without a null
 * test.
 */
#include "game/throw/newspaper_serialized.h"

#include "engine/assets/errors.h"
#include "engine/physics/rigidbody.h"
#include "game/throw/newspaper_comp.h"

namespace ZeltoGame::SerializedComponents {

void NewspaperSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    trail->SetActive(false);
    entity.AddComponent<Components::NewspaperComp>().trail = trail;
}

void NewspaperSerialized::CheckContent(NewspaperSerialized& authoring) {
    if (!authoring.trail) {
        throw Engine::ContentError("trail", "the trail is not set");
    }
    // GetBehaviour looks at this object alone, so a body on a child does not satisfy the check.
    const Engine::Ref<Engine::Rigidbody> body = authoring.sceneObject()->GetBehaviour<Engine::Rigidbody>();
    if (!body || !body->isKinematic) {
        throw Engine::ContentError("", "a newspaper needs a kinematic Rigidbody on its own object");
    }
}

}  // namespace ZeltoGame::SerializedComponents
