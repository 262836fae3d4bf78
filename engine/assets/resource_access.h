#pragma once

#include "engine/assets/resource.h"
#include "engine/core/ref.h"

#include <string>
#include <utility>

namespace Engine {

/// The engine's side of Resource: making one, naming it, unloading it. Game code never calls it.
struct ResourceAccess {
    template <class T>
    [[nodiscard]] static Ref<Resource> Create() {
        return Ref<Resource>::Adopt(new T());
    }
    static void Unload(Resource& resource) { resource.OnUnload(); }
    static void SetResourceName(Resource& resource, std::string name) {
        resource.resourceName_ = std::move(name);
    }
};

}  // namespace Engine
