/*
 * Ties a button to the barrier it opens: AddComponent gathers the references into the component,
 * and CheckContent rejects a setup that binding or a later hit could not handle. The checks for
 * missing references come first, because the placement checks after them dereference the renderer,
 * the barrier and their objects.
 */
#include "game/targets/platform_button_serialized.h"

#include "engine/assets/errors.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/targets/trigger_button_comp.h"

namespace ZeltoGame::SerializedComponents {

using Zelto::ZeltoEcsIntegration::SceneObjectEntity;
using Zelto::ZeltoEcsIntegration::SerializedComponent;

void PlatformButtonSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    entity.AddComponent<Components::TriggerButtonComp>() =
        Components::TriggerButtonComp{actionGoe->entity, false, grayMaterial, renderer, particle};
}

void PlatformButtonSerialized::CheckContent(PlatformButtonSerialized& authoring) {
    if (!authoring.actionGoe) {
        throw Engine::ContentError("actionGoe", "the barrier is not set");
    }
    if (!authoring.renderer) {
        throw Engine::ContentError("renderer", "the renderer is not set");
    }
    if (!authoring.grayMaterial) {
        throw Engine::ContentError("grayMaterial", "the material shown once hit is not set");
    }
    if (!authoring.particle) {
        throw Engine::ContentError("particle", "the particle system is not set");
    }
    const Engine::Ref<Engine::SceneObject> look = authoring.renderer->sceneObject();
    // The comparison catches a renderer on the button itself; the two lookups catch one on another
    // object that already takes part in binding.
    if (look == authoring.sceneObject() || look->GetBehaviour<SceneObjectEntity>() ||
        look->GetBehaviour<SerializedComponent>()) {
        throw Engine::ContentError(
            "renderer", "the renderer needs an object of its own, without binding or authoring behaviours");
    }
    // Only this direction is refused: a barrier placed below its button passes the test.
    if (authoring.transform()->IsChildOf(authoring.actionGoe->transform())) {
        throw Engine::ContentError("actionGoe", "the button sits inside its barrier");
    }
}

}  // namespace ZeltoGame::SerializedComponents
