#pragma once

#include <stdexcept>
#include <string>

namespace Zelto::ZeltoEcsIntegration::Testing {

/// A scene that HeadlessDriver::LoadScene could not load; the message is the loader's.
class SceneLoadError : public std::runtime_error {
  public:
    explicit SceneLoadError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Zelto::ZeltoEcsIntegration::Testing
