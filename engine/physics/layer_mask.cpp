/*
 * Joins the bits of the named layers, as the physics world numbers them at the time of the call.
 */
#include "engine/physics/layer_mask.h"

#include "engine/physics/physics.h"

namespace Engine {

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (const std::string_view name : names) {
        mask = mask | Of(Physics::NameToLayer(name));
    }
    return mask;
}

}  // namespace Engine
