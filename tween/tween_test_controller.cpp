/*
 * Adds the systems of a tween demonstration level and builds its time lines. SetupSystem walks two
 * entity filters once, in Awake, and hands each entity to AddTween, which chains steps on pooled
 * factories and starts them. Nothing moves at that point: Start only stores the tweens on a
 * TweenComp, and TweenSystem plays them in its updates.
 */
#include "tween/tween_test_controller.h"

#include "easing/easing.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/transform.h"
#include "integration/entity_extensions.h"
#include "integration/systems/level_loading_system.h"
#include "tween/tween_extensions.h"
#include "tween/tween_system.h"

#include <memory>
#include <string_view>

namespace Zelto::Tween {

using Engine::Quaternion;
using Engine::Vector3;

namespace {

constexpr int GenericSystemGroup = 0;

/// A callback step that logs `message` at information level.
auto LogInfo(std::string_view message) {
    // The lambda keeps a view, not a copy, so the text must outlive the time line; string literals
    // do.
    return [message](Ecs::Entity) { Engine::Log::Info(message); };
}

}  // namespace

void TweenTestController::AddSystems() {
    systemManager().AddSystem(std::make_unique<ZeltoEcsIntegration::Systems::LevelLoadingSystem>(),
                              GenericSystemGroup);
    systemManager().AddSystem(std::make_unique<SetupSystem>(), GenericSystemGroup);
    systemManager().AddSystem(std::make_unique<TweenSystem>(), GenericSystemGroup);
}

void TweenTestController::OnInject() {}

void TweenTestController::SetupSystem::Awake() {
    // Objects bound below join cubesFilter only after its walk.
    for (const int i : *cubesFilter) {
        AddTween(cubesFilter->GetEntity(i));
    }
    // The first filter excludes RigidbodyComp, so no entity gets the sequences twice.
    for (const int i : *cubesRigidbodyFilter) {
        AddTween(cubesRigidbodyFilter->GetEntity(i));
    }
}

void TweenTestController::SetupSystem::AddTween(Ecs::Entity entity) {
    // The cursor reaches 2.5 s after the wait, 3.5 s after both scale steps, 3.65 s after the
    // shake and 4.15 s at the end.
    TweenExtensions::Tween(entity, false)
        .Move(1.0f, Vector3::up * 5.0f, &Easing::Linear)
        .Move(1.0f, Vector3::left * 5.0f, &Easing::Linear)
        .AddCallback(LogInfo("Movement Complete"))
        .Wait(0.5f)
        .AddCallback(LogInfo("Start Jump"))
        .Scale(0.5f, Vector3(1.0f, 1.0f, 1.0f), &Easing::Linear)
        .ScaleTo(0.5f, Vector3(1.0f, 1.0f, 1.0f), &Easing::Linear)
        .AddCallback(LogInfo("Shake Start"))
        .ShakePosition(0.15f, 0.25f, 0.5f, 5)
        .MoveTo(0.5f, Vector3(0.0f, 0.0f, 0.0f), &Easing::SmoothStop2)
        .Start();

    const Engine::Ref<Engine::Transform> transform =
        ZeltoEcsIntegration::EntityExtensions::GetTransform(entity);
    // Index 1 is the second child, so at least two must exist.
    if (transform->childCount() > 1) {
        const Engine::Ref<Engine::SceneObject> child = transform->GetChild(1)->sceneObject();
        TweenExtensions::Tween(child, *world, true)
            .Move(0.25f, Vector3::up, &Easing::SmoothStart2)
            .Move(0.25f, Vector3::down, &Easing::SmoothStart2)
            .Move(0.25f, Vector3::up, &Easing::SmoothStart2)
            .Move(0.25f, Vector3::down, &Easing::SmoothStart2)
            .Start();
        // A second binding of the same object, with a time line of its own.
        TweenExtensions::Tween(child, *world, true)
            .RotateSwing(10.0f, Quaternion::Euler(0.0f, 0.0f, 45.0f), 5)
            .UnbindEntity()
            .Start();
    }

    // Joins the component made by the first chain while its clock is still 0, so the turn (0 to 2
    // s) and swing (2 to 4 s) run beside the moves. Both chains pass false because Start sets
    // world or local space for the whole entity.
    TweenExtensions::Tween(entity, false)
        .Rotate(2.0f, Quaternion::Euler(0.0f, 0.0f, 180.0f), &Easing::Linear)
        .RotateSwing(2.0f, Quaternion::Euler(0.0f, 0.0f, 15.0f), 5)
        .Start();
}

}  // namespace Zelto::Tween
