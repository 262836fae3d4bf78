#pragma once

#include "base/assert.h"
#include "engine/core/ref.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "lib/extensions/list_extensions.h"

#include <algorithm>
#include <concepts>
#include <utility>
#include <vector>

namespace ZeltoLib::DataStructures::detail {

/// The pool both MonoPool<T> and SceneObjectPool are: copies of a template object parked under a
/// container and handed out last-in first-out. `View` is a behaviour type or SceneObject itself.
template <class View>
class ViewPool {
  public:
    ViewPool(const ViewPool&) = delete;
    ViewPool& operator=(const ViewPool&) = delete;

    /// A parked view when there is one (destroyed ones are passed over and forgotten), otherwise a new
    /// copy of the template under the container; active, and counted as handed out.
    Engine::Ref<View> GetView() {
        Engine::Ref<View> view;
        while (!view && !availableCubeViews_.empty()) {
            view = std::move(ListExtensions::ZelLast(availableCubeViews_));
            ListExtensions::ZelRemoveLast(availableCubeViews_);
        }
        if (!view) {
            view = ViewOf(Engine::Instantiate(template_, container_));
            ZELTO_ASSERT(view, "the pool's template has no view of the pool's type");
        }
        unavailableCubeViews_.push_back(view);
        ObjectOf(view)->SetActive(true);
        return view;
    }

    /// Parks a handed-out view: deactivated, moved under the container with its local values kept.
    /// A view that is not handed out (released already, or not from this pool) is left alone; a
    /// destroyed one is forgotten.
    void ReleaseView(const Engine::Ref<View>& view) {
        const auto found = std::find(unavailableCubeViews_.begin(), unavailableCubeViews_.end(), view);
        if (found == unavailableCubeViews_.end()) {
            return;
        }
        unavailableCubeViews_.erase(found);
        if (view) {
            Park(view);
        }
    }

    /// Parks every handed-out view, in the order they were handed out; destroyed ones are forgotten.
    void ResetViews() {
        std::vector<Engine::Ref<View>> handedOut = std::move(unavailableCubeViews_);
        unavailableCubeViews_.clear();
        for (const Engine::Ref<View>& view : handedOut) {
            if (view) {
                Park(view);
            }
        }
    }

    /// Parked views, the next one to hand out last.
    [[nodiscard]] const std::vector<Engine::Ref<View>>& availableCubeViews() const noexcept {
        return availableCubeViews_;
    }
    /// Views handed out, in the order they were handed out.
    [[nodiscard]] const std::vector<Engine::Ref<View>>& unavailableCubeViews() const noexcept {
        return unavailableCubeViews_;
    }

  protected:
    /// Makes one view in advance and parks it.
    ViewPool(Engine::Ref<Engine::SceneObject> templateObject, Engine::Ref<Engine::Transform> container)
        : template_(std::move(templateObject)), container_(std::move(container)) {
        ReleaseView(GetView());
    }
    ~ViewPool() = default;

  private:
    static Engine::Ref<Engine::SceneObject> ObjectOf(const Engine::Ref<View>& view) {
        if constexpr (std::same_as<View, Engine::SceneObject>) {
            return view;
        } else {
            return view->sceneObject();
        }
    }

    static Engine::Ref<View> ViewOf(const Engine::Ref<Engine::SceneObject>& copy) {
        if constexpr (std::same_as<View, Engine::SceneObject>) {
            return copy;
        } else {
            return copy->GetBehaviour<View>();
        }
    }

    void Park(const Engine::Ref<View>& view) {
        const Engine::Ref<Engine::SceneObject> object = ObjectOf(view);
        object->SetActive(false);
        object->transform()->SetParent(container_, false);
        availableCubeViews_.push_back(view);
    }

    /// The object copied for new views: in a scene, or a template's root.
    Engine::Ref<Engine::SceneObject> template_;
    /// The parent of new copies and of parked views.
    Engine::Ref<Engine::Transform> container_;
    std::vector<Engine::Ref<View>> availableCubeViews_;
    std::vector<Engine::Ref<View>> unavailableCubeViews_;
};

}  // namespace ZeltoLib::DataStructures::detail
