#include "game/progress/ui_changer.h"

#include "base/assert.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/scene/find.h"
#include "game/progress/change_ui_comp.h"
#include "game/progress/feedback_text_comp.h"
#include "game/shared/constants.h"
#include "game/shared/template_references.h"
#include "integration/scene_object_entity.h"

#include <cstdint>

namespace ZeltoGame::SharedData {
namespace {

/// The number the next change takes. It only ever counts up and the changes are compared with each
/// other, never with a fixed value, so it needs no reset between levels.
std::uint64_t nextSequenceNumber = 0;

}  // namespace

void UIChanger::ChangeUI(Zelto::Ecs::World& world, Components::PlayerComp& playerComp, float point,
                         Engine::Vector3 hitPoint) {
    using Engine::Mathf;

    const Engine::Ref<TemplateReferences> templates = Engine::FindFirstActive<TemplateReferences>();
    ZELTO_ASSERT(templates, "an active TemplateReferences in the level's scene");
    // A level without a feedback text (the files check its template when it has one) shows none.
    if (templates->progressTextEntity) {
        const Zelto::Ecs::Entity text = Zelto::ZeltoEcsIntegration::SceneObjectEntity::CreateEntity(
            world, templates->progressTextEntity, hitPoint, Engine::Quaternion::identity);
        text.GetComponent<Components::UI::FeedbackTextComp>().UpdateText(point > 0.0f);
    }

    const float progress = playerComp.progress;
    const auto maximum = static_cast<float>(templates->playerEntitiesTemplates.size());
    if ((progress >= maximum && point > 0.0f) || (point < 0.0f && progress == 0.0f)) {
        return;
    }
    const float startFraction = Mathf::Repeat(progress, 1.0f);
    playerComp.progress = Mathf::Clamp(progress + point, 0.0f, maximum);

    float destValue = Mathf::Repeat(playerComp.progress, 1.0f);
    if (destValue == 0.0f) {
        destValue = point < 0.0f ? 0.0f : 1.0f;
    }
    const float startValue = startFraction == 0.0f && point <= 0.0f ? 1.0f : startFraction;

    const Zelto::Ecs::Entity change = world.NewEntity();
    change.AddComponent<Components::UI::ChangeUiComp>() = Components::UI::ChangeUiComp{
        .destValue = destValue,
        .timer = ZeltoLib::Utils::Timer(Constants::UiTimer),
        .checkOrder = false,
        .startValue = startValue,
        .hitPoint = hitPoint,
        .point = point,
        .changeOrder = false,
        .sequenceNumber = nextSequenceNumber++,
    };
}

}  // namespace ZeltoGame::SharedData
