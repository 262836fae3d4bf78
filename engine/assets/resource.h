#pragma once

#include "engine/core/object.h"

#include <string>

namespace Engine {

struct ResourceAccess;

/// The base of what `Resources::Load<T>` loads by name: templates, data resources (a class deriving
/// from Resource with a field list, read from its JSON file), and later assets such as materials.
/// Loaded once and shared; a Ref to one reads as missing once Resources has unloaded it.
class Resource : public Object {
  public:
    ~Resource() override;

    /// The logical name it was loaded under ("templates/citizen"); name() is its last part.
    [[nodiscard]] const std::string& resourceName() const noexcept { return resourceName_; }

  protected:
    Resource() = default;

    /// Called once, when Resources lets go of the resource (or its load fails): the place to let go
    /// of what it owns.
    virtual void OnUnload() {}

  private:
    friend struct ResourceAccess;
    std::string resourceName_;
};

}  // namespace Engine
