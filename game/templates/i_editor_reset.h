#pragma once

namespace ZeltoGame::Templates {

/// A behaviour with a default shape that an editor gives it when it is added to an object or reset.
/// There is no editor here: tools and tests call the hook on a behaviour made in code.
class IEditorReset {
  public:
    /// Puts the behaviour's edited values back to their defaults and its default shape.
    virtual void Reset() = 0;

  protected:
    IEditorReset() = default;
    IEditorReset(const IEditorReset&) = default;
    IEditorReset& operator=(const IEditorReset&) = default;
    ~IEditorReset() = default;
};

}  // namespace ZeltoGame::Templates
