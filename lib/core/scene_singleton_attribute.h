#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ZeltoLib::Core {

/// How a scene singleton comes to be: the kinds to try in order, whether the instance goes with the
/// scene, and where its template lies for LoadedFromResources. A singleton class gives its attribute
/// through a static member function:
///   static SceneSingletonAttribute SingletonAttribute() {
///       return {SceneSingletonAttribute::Type::CreateOnNewSceneObject, true, ""};
///   }
class SceneSingletonAttribute {
  public:
    enum class Type : std::int32_t {
        /// The first active instance in the loaded scenes.
        ExistsInScene = 0,
        /// A copy of the template at `resourcesLoadPath` (a resource name, "templates/...").
        LoadedFromResources = 1,
        /// A new scene object, Name + " Singleton", with the behaviour added.
        CreateOnNewSceneObject = 2,
    };

    SceneSingletonAttribute(Type type, bool destroyInstanceOnLevelLoad, std::string resourcesPath)
        : SceneSingletonAttribute(std::vector<Type>{type}, destroyInstanceOnLevelLoad,
                                  std::move(resourcesPath)) {}
    SceneSingletonAttribute(std::vector<Type> types, bool destroyInstanceOnLevelLoad,
                            std::string resourcesPath)
        : singletonTypePriority(std::move(types)),
          destroyOnLoad(destroyInstanceOnLevelLoad),
          resourcesLoadPath(std::move(resourcesPath)) {}

    /// The creation kinds, tried in order.
    std::vector<Type> singletonTypePriority;
    /// false: the instance's scene object survives scene loads; true: it goes with its scene.
    bool destroyOnLoad = false;
    std::string resourcesLoadPath;
    /// Set by no constructor and read by nothing; part of the attribute's recorded shape.
    bool allowSetInstance = false;
};

}  // namespace ZeltoLib::Core
