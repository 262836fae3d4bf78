/*
 * Carries out the scene changes that fuzz inputs ask for from inside behaviour callbacks, and
 * registers the behaviour types those inputs can name. Each Chaos callback passes its moment to
 * Act, which runs the configured action when the moments match. All Chaos behaviours draw on one
 * shared budget, so it has to be reset before each input or an earlier one would leave less for
 * the next.
 */
#include "tests/fuzz/scene_loader/fuzz_types.h"

#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/assets/type_registry.h"
#include "engine/scene/destroy.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine::Fuzzing {
namespace {

/// Actions an input may take in all; enough to reach deep into the loader, few enough to end.
constexpr int Budget = 64;
int budgetLeft = Budget;

bool Active(const Ref<SceneObject>& object) {
    return object && object->activeInHierarchy();
}

}  // namespace

void Linker::OnDestroy() {
    // A Linker is itself a Probe, so this field can close a loop between linkers just as `peer`
    // can.
    probe = nullptr;
    peer = nullptr;
}

void Chaos::ResetBudget() noexcept {
    budgetLeft = Budget;
}

void Chaos::OnDestroy() {
    // Runs before the target is cleared, because the action may need it.
    Act(ChaosMoment::OnDestroy);
    // A chaos behaviour may name itself through its object; nothing loops through `target`.
    target = nullptr;
}

void Chaos::Act(ChaosMoment now) {
    // A call at another moment, or with no action set, costs nothing.
    if (now != moment || action == ChaosAction::None || budgetLeft <= 0) {
        return;
    }
    // Taken before the action runs, since the action can wake copies whose callbacks enter Act
    // again. An action that its own checks then skip has still used one.
    --budgetLeft;
    const Ref<SceneObject> self = sceneObject();
    switch (action) {
        case ChaosAction::None:
            break;
        case ChaosAction::DestroySelf:
            Destroy(self);
            break;
        case ChaosAction::DestroyTarget:
            Destroy(target);
            break;
        // The IsChildOf check keeps the hierarchy free of loops: an object cannot take its own
        // ancestor as a child.
        case ChaosAction::Reparent:
            // Both in the active hierarchy: neither is dormant nor being destroyed.
            if (Active(self) && Active(target) && !self->transform()->IsChildOf(target->transform())) {
                target->transform()->SetParent(self->transform());
            }
            break;
        case ChaosAction::Unparent:
            if (Active(target)) {
                target->transform()->SetParent(nullptr);
            }
            break;
        case ChaosAction::Deactivate:
            if (target) {
                target->SetActive(false);
            }
            break;
        // Only an active object without a parent is kept; otherwise nothing happens.
        case ChaosAction::Keep:
            if (Active(target) && !target->transform()->parent()) {
                DontDestroyOnLoad(target);
            }
            break;
        case ChaosAction::InstantiateTemplate:
            if (spawn && spawn->root()) {
                (void)Instantiate(spawn);
            }
            break;
        case ChaosAction::InstantiateTarget:
            if (target) {
                (void)Instantiate(target);
            }
            break;
        case ChaosAction::LoadTemplate:
            (void)Resources::Load<Template>(name);
            break;
        case ChaosAction::LoadData:
            (void)Resources::Load<FuzzData>(name);
            break;
        case ChaosAction::LoadScene:
            (void)SceneManager::LoadSceneAsync(name);
            break;
    }
}

void RegisterFuzzTypes() {
    TypeRegistry::Register<Probe>("Probe");
    TypeRegistry::Register<Linker>("Linker");
    TypeRegistry::Register<Elsewhere>("Elsewhere");
    // Chaos needs the hook because AfterLoad is not among the Behaviour callbacks it overrides.
    TypeRegistry::Register<Chaos>("Chaos", [](Chaos& chaos) { chaos.AfterLoad(); });
}

}  // namespace Engine::Fuzzing
