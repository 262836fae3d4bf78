#pragma once

namespace Zelto::ZeltoEcsIntegration {

/// A behaviour that draws its own editor inspector. Nothing implements it: the engine has no editor.
class IOnInspectorGUI {
  public:
    virtual void OnInspectorGUI() = 0;

  protected:
    IOnInspectorGUI() = default;
    IOnInspectorGUI(const IOnInspectorGUI&) = default;
    IOnInspectorGUI& operator=(const IOnInspectorGUI&) = default;
    ~IOnInspectorGUI() = default;
};

}  // namespace Zelto::ZeltoEcsIntegration
