/*
 * Runs the click listeners, passing them a description with the object's scene path to tell which
 * button was clicked.
 */
#include "engine/ui/button.h"

#include "engine/scene/scene_graph.h"
#include "engine/scene/scene_object.h"

namespace Engine {

Button::~Button() = default;

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) {
        return;
    }
    onClick_.Invoke("click listener of Button on " + SceneGraph::PathOf(*sceneObject()));
}

}  // namespace Engine
