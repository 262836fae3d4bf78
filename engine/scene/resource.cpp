#include "engine/scene/resource.h"

namespace Engine {

Resource::~Resource() = default;

}  // namespace Engine
