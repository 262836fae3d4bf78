/*
 * Binds the throw's behaviour types to names in the type registry, each with its CheckContent
 * where one is passed. The names are plain strings, so renaming a class leaves its registered name
 * unchanged.
 */
#include "game/throw/throw_feature.h"

#include "engine/assets/type_registry.h"
#include "game/throw/fade_under_hud_mono.h"
#include "game/throw/input_test_controller.h"
#include "game/throw/joystick_mono.h"
#include "game/throw/newspaper_serialized.h"
#include "game/throw/trajectory_mono.h"

namespace ZeltoGame {

void RegisterThrowTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::Register<InputTestController>("InputTestController");
    // The check passed here is what guarantees the trail that NewspaperSerialized::AddComponent
    // uses untested.
    TypeRegistry::Register<SerializedComponents::NewspaperSerialized>(
        "NewspaperSerialized", &SerializedComponents::NewspaperSerialized::CheckContent);
    TypeRegistry::Register<Mono::JoystickMono>("JoystickMono", &Mono::JoystickMono::CheckContent);
    TypeRegistry::Register<Mono::TrajectoryMono>("TrajectoryMono", &Mono::TrajectoryMono::CheckContent);
    TypeRegistry::Register<Mono::FadeUnderHudMono>("FadeUnderHudMono", &Mono::FadeUnderHudMono::CheckContent);
}

}  // namespace ZeltoGame
