/*
 * Ties four behaviour classes to the names they are looked up by. Three pass a CheckContent
 * function along with the name; TextMoveSerialized passes none, since it reflects no fields of its
 * own that a file could leave unset.
 */
#include "game/progress/progress_feature.h"

#include "engine/assets/type_registry.h"
#include "game/progress/character_progress_slider_ui_serialized.h"
#include "game/progress/feedback_text_serialized.h"
#include "game/progress/keep_on_screen_mono.h"
#include "game/progress/text_move_serialized.h"

namespace ZeltoGame {

void RegisterProgressTypes() {
    using Engine::TypeRegistry;
    // The string is the lookup key and is separate from the class name, so renaming the class
    // leaves it unchanged.
    TypeRegistry::Register<SerializedComponents::UI::FeedbackTextSerialized>(
        "FeedbackTextSerialized", &SerializedComponents::UI::FeedbackTextSerialized::CheckContent);
    TypeRegistry::Register<SerializedComponents::UI::TextMoveSerialized>("TextMoveSerialized");
    TypeRegistry::Register<Mono::KeepOnScreenMono>("KeepOnScreenMono", &Mono::KeepOnScreenMono::CheckContent);
    TypeRegistry::Register<SerializedComponents::UI::CharacterProgressSliderUiSerialized>(
        "CharacterProgressSliderUiSerialized",
        &SerializedComponents::UI::CharacterProgressSliderUiSerialized::CheckContent);
}

}  // namespace ZeltoGame
