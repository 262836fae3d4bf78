#include "lib/core/scene_singleton.h"

#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"

#include <exception>

namespace ZeltoLib::Core::detail {
namespace {

using Engine::Ref;
using Engine::SceneObject;
using Type = SceneSingletonAttribute::Type;

/// One creation kind; logs its failure only when `warn`.
Ref<Engine::Behaviour> TryGenerateInstance(const SingletonKind& kind, Type type, const std::string& path,
                                           bool warn) {
    const std::string& name = kind.name;
    const auto fail = [warn](const std::string& message) {
        if (warn) {
            Engine::Log::Error(message);
        }
        return Ref<Engine::Behaviour>();
    };
    switch (type) {
        case Type::CreateOnNewSceneObject: {
            Ref<SceneObject> object;
            try {
                object = SceneObject::Create(name + " Singleton");
            } catch (const std::exception&) {
                return fail("Failed to create sceneobject for instance of " + name +
                            ".  Please check your memory constraints.");
            }
            try {
                return kind.addTo(*object);
            } catch (const std::exception&) {
                Engine::Destroy(object);
                return fail("Failed to add component of " + name +
                            "to new sceneobject.  Please check your memory constraints.");
            }
        }
        case Type::LoadedFromResources: {
            if (path.empty()) {
                return fail(
                    "SceneSingletonAttribute.resourcesLoadPath is not a valid Resources location in " + name);
            }
            const Ref<Engine::Template> loaded = Engine::Resources::Load<Engine::Template>(path);
            if (!loaded || !kind.firstOn(*loaded->root())) {
                return fail(
                    "Failed to load template with " + name +
                    " component attached to it from folder Resources/" + path +
                    ".  Please add a template with the component to that location, or update the location.");
            }
            try {
                return kind.firstOn(*Engine::Instantiate(loaded));
            } catch (const std::exception&) {
                return fail("Failed to create instance of template " + loaded->ToString() +
                            " with component " + name + ".  Please check your memory constraints");
            }
        }
        case Type::ExistsInScene: {
            if (Ref<Engine::Behaviour> found = kind.findActive()) {
                return found;
            }
            return fail("Cannot find an object with a " + name + " .  Please add one to the scene.");
        }
    }
    return {};
}

}  // namespace

Ref<Engine::Behaviour> GenerateInstance(const SingletonKind& kind, const SceneSingletonAttribute& attribute) {
    const std::vector<Type>& kinds = attribute.singletonTypePriority;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const bool last = i + 1 == kinds.size();
        if (Ref<Engine::Behaviour> instance =
                TryGenerateInstance(kind, kinds[i], attribute.resourcesLoadPath, last)) {
            if (!attribute.destroyOnLoad) {
                KeepAcrossLoads(instance->sceneObject());
            }
            return instance;
        }
    }
    return {};
}

void KeepAcrossLoads(const Ref<SceneObject>& object) {
    if (object->transform()->parent()) {
        Engine::Log::Warning("Only root objects can be kept across scene loads; " + object->ToString() +
                             " has a parent and goes with its scene.");
        return;
    }
    Engine::DontDestroyOnLoad(object);
}

void LogMissingAttribute(const std::string& name) {
    Engine::Log::Error("Cannot find SceneSingleton attribute on " + name);
}

}  // namespace ZeltoLib::Core::detail
