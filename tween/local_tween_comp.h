#pragma once

#include "ecs/storage/component_kinds.h"

namespace Zelto::Tween {

/// Tag: the entity's tweens act on its local position and rotation rather than its world ones (scale
/// tweens always act on the local scale). A local TweenFactory's Start adds it, a world one's removes
/// it; the system never does.
struct LocalTweenComp : Ecs::IComponentIgnoreData {};

}  // namespace Zelto::Tween
