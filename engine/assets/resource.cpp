/*
 * Defines Resource's virtual destructor in one translation unit, not in each includer.
 */
#include "engine/assets/resource.h"

namespace Engine {

Resource::~Resource() = default;

}  // namespace Engine
