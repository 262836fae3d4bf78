#pragma once

#include <string>

namespace Zelto::ZeltoEcsIntegration {

/// A debugging name attached to an entity by `Entity::SetName`; nothing reads it back.
struct DebugNameComp {
    std::string name;
};

}  // namespace Zelto::ZeltoEcsIntegration
