/*
 * Turns the stored pointer position into a world ray and, through InputRay(), into points on
 * axis-aligned planes.
 */
#include "integration/components/raw_input_comp.h"

#include "engine/render/camera.h"
#include "lib/math/vec3_math.h"

namespace Zelto::Components {

Engine::Ray RawInputComp::InputRay() const {
    // Uses the camera as it stands at the call, not when the snapshot was taken.
    return Engine::Camera::Main()->ScreenPointToRay(mouseScreenPos);
}

Engine::Vector3 RawInputComp::InputRayAtY(float y) const {
    return ZeltoLib::Math::Vec3Math::RayToPointAtY(InputRay(), y);
}

Engine::Vector3 RawInputComp::InputRayAtZ(float z) const {
    return ZeltoLib::Math::Vec3Math::RayToPointAtZ(InputRay(), z);
}

Engine::Vector3 RawInputComp::InputRayAtX(float x) const {
    return ZeltoLib::Math::Vec3Math::RayToPointAtX(InputRay(), x);
}

}  // namespace Zelto::Components
