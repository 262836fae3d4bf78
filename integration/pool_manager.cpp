/*
 * Hands out one view pool per template and builds a missing pool together with the scene object
 * that holds its views. GetPool finds the scene's manager and calls CreatePool only while the
 * template's slot is empty. The container's kind follows the template's root, so interface views
 * get a canvas above them and others a plain transform.
 */
#include "integration/pool_manager.h"

#include "base/assert.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "lib/extensions/transform_extensions.h"

#include <string>

namespace Zelto::ZeltoEcsIntegration {
namespace {

constexpr const char* ContainerPrefix = "POOL - ";
const Engine::Vector2 ScreenReferenceResolution{1920.0f, 1080.0f};
constexpr float ScreenMatch = 0.5f;

}  // namespace

SceneObjectEntityPool& PoolManager::GetPool(const Engine::Ref<Engine::Template>& entityTemplate) {
    const Engine::Ref<PoolManager> manager = Instance();
    ZELTO_ASSERT(manager, "no PoolManager could be made");
    // For an unknown id, operator[] inserts a null pointer. Binding it by reference lets the
    // assignment below fill that same slot, so the next request finds the pool. The pool lives on
    // the heap, so the returned reference stays valid when the map grows.
    std::unique_ptr<SceneObjectEntityPool>& pool = manager->poolMap[entityTemplate->instanceId()];
    if (!pool) {
        pool = CreatePool(entityTemplate);
    }
    return *pool;
}

void PoolManager::OnDestroy() {
    poolMap.clear();
}

std::unique_ptr<SceneObjectEntityPool> PoolManager::CreatePool(
    const Engine::Ref<Engine::Template>& entityTemplate) {
    const bool screenInterface =
        static_cast<bool>(Engine::DynamicRefCast<Engine::RectTransform>(entityTemplate->root()->transform()));
    // A canvas needs a rectangle transform, which an object gets only when it is made.
    const Engine::Ref<Engine::SceneObject> container = Engine::SceneObject::Create(
        ContainerPrefix + entityTemplate->name(), {},
        screenInterface ? Engine::TransformKind::Rect : Engine::TransformKind::Plain);
    if (screenInterface) {
        container->AddBehaviour<Engine::Canvas>()->mode = Engine::CanvasMode::ScreenOverlay;
        const Engine::Ref<Engine::CanvasScaler> scaler = container->AddBehaviour<Engine::CanvasScaler>();
        scaler->scaleMode = Engine::ScalerMode::ScaleWithScreen;
        scaler->referenceResolution = ScreenReferenceResolution;
        scaler->match = ScreenMatch;
    }
    ZeltoLib::TransformExtensions::ZelReset(container->transform());
    return std::make_unique<SceneObjectEntityPool>(entityTemplate, container->transform());
}

}  // namespace Zelto::ZeltoEcsIntegration
