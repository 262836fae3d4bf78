/*
 * Shows the aim preview by moving and switching child objects that already exist, without creating
 * any. SetPositions and Activate share one rule, a dot for each index below the point count minus
 * 2, so both need the same count for the dots shown to be the dots placed. CheckContent makes sure
 * at load that there are enough dots and an end marker for them to work on.
 */
#include "game/throw/trajectory_mono.h"

#include "engine/assets/errors.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "game/shared/physics_layers.h"
#include "lib/extensions/transform_extensions.h"

#include <string>

namespace ZeltoGame::Mono {

void TrajectoryMono::Deactivate() const {
    ZeltoLib::TransformExtensions::ZelDeactivateChildren(transform());
}

void TrajectoryMono::Activate(int toIdx) const {
    const Engine::Ref<Engine::Transform> root = transform();
    const int childCount = root->childCount();
    for (int k = 0; k < childCount; ++k) {
        // With toIdx = 10, children 0 to 7 are shown and the rest hidden; with 2 or less, no dot
        // is shown.
        root->GetChild(k)->sceneObject()->SetActive(k < toIdx - 2);
    }
    // Has to follow the loop, which hides the end marker when it is a direct child beyond the
    // dots.
    lastChild->sceneObject()->SetActive(true);
}

void TrajectoryMono::SetPositions(const std::vector<Engine::Vector3>& posList) const {
    const Engine::Ref<Engine::Transform> root = transform();
    // The count is signed so that a list of one point makes count - 2 negative and skips the loop;
    // unsigned arithmetic would wrap to a huge bound. The list must not be empty, as back() needs
    // an element.
    const int count = static_cast<int>(posList.size());
    // The child count is not tested here: the 106 dots that CheckContent demands cover lists of up
    // to 108 points.
    for (int k = 0; k < count - 2; ++k) {
        root->GetChild(k)->SetPosition(posList[static_cast<std::size_t>(k)]);
    }
    lastChild->SetPosition(posList.back());
}

void TrajectoryMono::CheckContent(TrajectoryMono& trajectory) {
    if (!trajectory.lastChild) {
        throw Engine::ContentError("lastChild", "the end marker is not set");
    }
    const Engine::Ref<Engine::Transform> root = trajectory.transform();
    int dots = 0;
    // Counts the leading children and stops at the marker, since a marker among the dots would be
    // moved as one. A marker at index 40 leaves dots at 40, and the check below throws.
    while (dots < MinDotCount && dots < root->childCount() && root->GetChild(dots) != trajectory.lastChild) {
        ++dots;
    }
    if (dots < MinDotCount) {
        throw Engine::ContentError("", "the preview has " + std::to_string(dots) +
                                           " dots before its end marker or its last child; it needs " +
                                           std::to_string(MinDotCount));
    }
    const int defaultLayer = PhysicsLayers::DefaultLayer();
    for (const Engine::Ref<Engine::Collider>& collider :
         trajectory.sceneObject()->GetBehavioursInChildren<Engine::Collider>(true)) {
        if (collider->sceneObject()->layer() == defaultLayer) {
            throw Engine::ContentError("", "the collider on \"" + collider->sceneObject()->name() +
                                               "\" lies on the layer Default, which stops the preview");
        }
    }
}

}  // namespace ZeltoGame::Mono
