#pragma once

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/destroy.h"
#include "engine/scene/find.h"
#include "engine/scene/scene_object.h"
#include "lib/core/scene_singleton_attribute.h"
#include "lib/core/short_type_name.h"

#include <concepts>
#include <string>
#include <typeinfo>

namespace ZeltoLib::Core {

/// Whether `T` gives its SceneSingletonAttribute (a static `SingletonAttribute()`).
template <class T>
concept HasSingletonAttribute = requires {
    { T::SingletonAttribute() } -> std::convertible_to<SceneSingletonAttribute>;
};

namespace detail {

/// What the type-independent part of the creation needs to know of one singleton type.
struct SingletonKind {
    /// The short type name, for object names and messages.
    std::string name;
    /// Adds a new T to the object and returns it.
    Engine::Ref<Engine::Behaviour> (*addTo)(Engine::SceneObject& object);
    /// The first active T of the loaded scenes, or missing.
    Engine::Ref<Engine::Behaviour> (*findActive)();
    /// The object's first T, or missing.
    Engine::Ref<Engine::Behaviour> (*firstOn)(const Engine::SceneObject& object);
};

/// Tries the attribute's kinds in order and returns the first instance made or found; missing when
/// every kind failed (only the last kind's failure is logged). Keeps the instance's object across
/// scene loads unless the attribute says it goes with its scene.
[[nodiscard]] Engine::Ref<Engine::Behaviour> GenerateInstance(const SingletonKind& kind,
                                                              const SceneSingletonAttribute& attribute);
/// Keeps a root object across scene loads; a warning, and nothing kept, for an object below a parent.
void KeepAcrossLoads(const Engine::Ref<Engine::SceneObject>& object);
void LogMissingAttribute(const std::string& name);

}  // namespace detail

/// The base of behaviours of which at most one should exist. The first `Instance()` finds or makes it
/// as T's SceneSingletonAttribute says; a second instance destroys its whole scene object (at the end
/// of the frame) when it wakes. T is the concrete class itself (class PoolManager final : public
/// SceneSingleton<PoolManager>) and gives the attribute through a static `SingletonAttribute()`.
/// Subclasses hook `OnAwake`; the creation step itself is this class's `Awake`.
template <class T>
class SceneSingleton : public Engine::Behaviour {
  public:
    /// The instance is set and has not been destroyed.
    [[nodiscard]] static bool InstanceExists() noexcept { return static_cast<bool>(instance_); }

    /// The instance, found or made first when there is none; missing when every creation kind failed.
    [[nodiscard]] static Engine::Ref<T> Instance() {
        if (!InstanceExists()) {
            TouchInstance();
        }
        return instance_;
    }

    /// Finds or makes the instance when there is none. Without an attribute on T it logs "Cannot find
    /// SceneSingleton attribute on " + the type's name and makes nothing.
    static void TouchInstance() {
        if (InstanceExists()) {
            return;
        }
        if constexpr (HasSingletonAttribute<T>) {
            if (const Engine::Ref<Engine::Behaviour> made =
                    detail::GenerateInstance(Kind(), T::SingletonAttribute())) {
                instance_ = Engine::Ref<T>(static_cast<T*>(made.Get()));
            }
        } else {
            detail::LogMissingAttribute(Kind().name);
        }
    }

    /// Forgets the instance (the object stays).
    static void ResetForTests() noexcept { instance_.Reset(); }

  protected:
    SceneSingleton() = default;

    /// Runs at the end of the instance's creation step; not for an instance that destroys itself.
    virtual void OnAwake() {}

    /// The creation step: a second instance destroys its whole object, other behaviours on it
    /// included; the first keeps its object across scene loads as the attribute says, becomes the
    /// instance, and runs OnAwake.
    void Awake() final {
        static_assert(std::derived_from<T, SceneSingleton<T>>, "SceneSingleton<T>: T must derive from it");
        T* self = static_cast<T*>(this);
        if (InstanceExists() && instance_.Get() != self) {
            Engine::Destroy(sceneObject());
            return;
        }
        // Without an attribute there is nothing to keep; TouchInstance reports the missing attribute.
        if constexpr (HasSingletonAttribute<T>) {
            if (!T::SingletonAttribute().destroyOnLoad) {
                detail::KeepAcrossLoads(sceneObject());
            }
        }
        instance_ = Engine::Ref<T>(self);
        OnAwake();
    }

  private:
    static const detail::SingletonKind& Kind() {
        static const detail::SingletonKind kind{
            detail::ShortTypeName(typeid(T)),
            [](Engine::SceneObject& object) -> Engine::Ref<Engine::Behaviour> {
                return object.AddBehaviour<T>();
            },
            []() -> Engine::Ref<Engine::Behaviour> { return Engine::FindFirstActive<T>(); },
            [](const Engine::SceneObject& object) -> Engine::Ref<Engine::Behaviour> {
                return object.GetBehaviour<T>();
            },
        };
        return kind;
    }

    static inline Engine::Ref<T> instance_;
};

}  // namespace ZeltoLib::Core
