#pragma once

#include <stdexcept>
#include <string>

/// The errors of the scene library: a scene, template or resource file that cannot be loaded, a type
/// registration that would make names ambiguous, and a content rule broken inside a loaded file.
namespace Engine {

/// A scene, template or data resource file that cannot be loaded. The message joins the non-empty
/// parts with ": ", as in `assets/scenes/level_03.json: /House 1/Window: MeshRenderer.material: no
/// resource "materials/window_lite"`. `file` is the file under the assets root, written as
/// Resources::FileLabel does ("assets/..."); `objectPath` the object's names from its file root
/// ("/House 1/Window"), empty for what lies outside any object; `field` the component and field
/// ("MeshRenderer.material", "Probe.points[2]") or the object's property ("position"), empty when the
/// whole object or file is at fault.
class SceneFileError : public std::runtime_error {
  public:
    SceneFileError(std::string file, std::string objectPath, std::string field, std::string reason);
    std::string file;
    std::string objectPath;
    std::string field;
    std::string reason;
};

/// A type registration that cannot be made: a name or a C++ type registered twice, an empty name, a
/// field whose name the scene format reserves.
class RegistrationError : public std::logic_error {
  public:
    explicit RegistrationError(const std::string& message);
};

/// Thrown by a type's after-load hook (see TypeRegistry::Register) when a loaded behaviour breaks a
/// content rule; the loader turns it into a SceneFileError naming the file, the object and
/// `Type.field`. `field` may be empty when the rule concerns the whole behaviour.
class ContentError : public std::runtime_error {
  public:
    ContentError(std::string field, std::string reason);
    std::string field;
    std::string reason;
};

}  // namespace Engine
