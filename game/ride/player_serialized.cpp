/*
 * Turns the character's authored settings into a PlayerComp. CheckContent rejects an incomplete
 * file, while AddComponent copies the references without testing them.
 */
#include "game/ride/player_serialized.h"

#include "engine/assets/errors.h"
#include "game/ride/player_comp.h"

namespace ZeltoGame::SerializedComponents {

void PlayerSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    auto& player = entity.AddComponent<Components::PlayerComp>();
    player.pointTrajectoryTemplate = pointTrajectoryTemplate;
    player.newspaperEntityTemplate = newspaperEntityTemplate;
    player.newspaperTransform = newspaperTransform;
    player.newspaperStartTransform = newspaperStartTransform;
    // Written explicitly because PlayerComp gives its fields no default values; a field added
    // there needs its own line here.
    player.newspaperEntity = Zelto::Ecs::Entity::Null;
    player.ragdollParent = ragdollParent;
    player.progress = upgradeValue;
    player.currentOrder = 0;
}

// The tests run in order and the first unset reference throws, so a file with several gaps reports
// one at a time. upgradeValue isn't tested, so its default of 0 is accepted.
void PlayerSerialized::CheckContent(PlayerSerialized& authoring) {
    if (!authoring.pointTrajectoryTemplate) {
        throw Engine::ContentError("pointTrajectoryTemplate", "the aim preview's template is not set");
    }
    if (!authoring.newspaperEntityTemplate) {
        throw Engine::ContentError("newspaperEntityTemplate", "the newspaper's template is not set");
    }
    if (!authoring.ragdollParent) {
        throw Engine::ContentError("ragdollParent", "the ragdoll's root is not set");
    }
    if (!authoring.newspaperTransform) {
        throw Engine::ContentError("newspaperTransform", "the hand is not set");
    }
    if (!authoring.newspaperStartTransform) {
        throw Engine::ContentError("newspaperStartTransform", "the throw's start is not set");
    }
}

}  // namespace ZeltoGame::SerializedComponents
