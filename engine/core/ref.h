#pragma once

#include "base/assert.h"
#include "engine/core/object.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <utility>

namespace Engine {

/// The one handle to engine objects (the null rule). A `Ref` keeps its object's memory alive, so
/// `Get()` and the plain fields it reaches stay valid while the `Ref` exists, and it reads as missing
/// once the object is destroyed: `!ref`, `ref == nullptr`, `if (ref)`. A default `Ref` is missing.
/// `->` and `*` are engine operations and assert (debug builds) that the object is alive; code that
/// may hold a stale `Ref` tests it first and drops the call. Equality between `Ref`s is identity (the
/// same object, destroyed or not), and so is the hash, so a `Ref` can key a map.
///
/// Memory, not life: a `Ref` never delays a destruction. The engine's own links form no cycle (a scene
/// owns its roots, an object its transform, children and behaviours; back links such as parent and
/// owner are raw and cleared at destruction), so a destroyed tree is freed once the last `Ref` from
/// outside it goes.
///
/// Rule for user fields: `Ref`s that behaviours hold (in fields, containers, stored callbacks) count as
/// outside `Ref`s. Those to scene objects and transforms never hold anything beyond their target, since
/// the engine drops its own links at destruction. Those from behaviour to behaviour can form a loop (A
/// holds B and B holds A, or a behaviour holds itself), and a loop keeps every behaviour in it
/// allocated after all of them are destroyed: a leak. A behaviour whose `Ref` to another behaviour can
/// close such a loop resets it in `OnDestroy`. A behaviour that never woke gets no `OnDestroy`; when
/// it is destroyed (a template unloaded, a copy or a scene part destroyed before its first
/// activation), and when a teardown has to finalise it without callbacks, the engine resets the
/// `Ref`s of its registered fields for it; so it does for a data resource's fields when the resource
/// is unloaded. `Ref`s held elsewhere (unlisted fields, stored callbacks) are their holder's own to
/// keep out of loops.
template <class T>
class Ref {
  public:
    constexpr Ref() noexcept = default;
    constexpr Ref(std::nullptr_t) noexcept {}
    /// Takes a share of an engine-made object (`this` inside one, even in its constructor, or a raw
    /// pointer the engine handed out); never a pointer to an object the engine did not allocate.
    explicit Ref(T* object) noexcept : object_(object) { Acquire(); }

    /// The first Ref to an object just made with `new`, for factories only: it takes over the share
    /// every object is born with instead of adding one.
    [[nodiscard]] static Ref Adopt(T* fresh) noexcept {
        Ref ref;
        ref.object_ = fresh;
        return ref;
    }

    Ref(const Ref& other) noexcept : object_(other.object_) { Acquire(); }
    Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
    noexcept : object_(other.Get()) { Acquire(); }
    template <class U>
    requires std::convertible_to<U*, T*> Ref(Ref<U>&& other)
    noexcept : object_(other.Get()) {
        Acquire();
        other.Reset();
    }

    ~Ref() { Drop(); }

    Ref& operator=(const Ref& other) noexcept {
        Ref(other).Swap(*this);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        Ref(std::move(other)).Swap(*this);
        return *this;
    }
    Ref& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }

    /// The object without any check: null for a default `Ref`, and possibly a destroyed object, whose
    /// plain fields may still be read.
    [[nodiscard]] T* Get() const noexcept { return object_; }
    /// True while the object exists: not missing and not destroyed.
    [[nodiscard]] bool isAlive() const noexcept { return object_ != nullptr && !object_->isDestroyed(); }
    explicit operator bool() const noexcept { return isAlive(); }

    T* operator->() const {
        ZELTO_ASSERT(isAlive(), "engine operation through a missing Ref");
        return object_;
    }
    T& operator*() const {
        ZELTO_ASSERT(isAlive(), "engine operation through a missing Ref");
        return *object_;
    }

    /// Lets go of the object; the `Ref` is then missing.
    void Reset() noexcept { Ref().Swap(*this); }
    void Swap(Ref& other) noexcept { std::swap(object_, other.object_); }

  private:
    void Acquire() const noexcept {
        if (object_ != nullptr) {
            static_cast<const Object*>(object_)->AddRef();
        }
    }
    void Drop() noexcept {
        if (object_ != nullptr) {
            static_cast<const Object*>(std::exchange(object_, nullptr))->Release();
        }
    }

    T* object_ = nullptr;
};

/// Identity: the same object (or both empty), whether destroyed or not.
template <class T, class U>
bool operator==(const Ref<T>& a, const Ref<U>& b) noexcept {
    return a.Get() == b.Get();
}

/// Identity with a plain pointer, as in `ref == this`.
template <class T, class U>
bool operator==(const Ref<T>& a, const U* b) noexcept {
    return a.Get() == b;
}

/// The null rule: true for an empty `Ref` and for one whose object is destroyed.
template <class T>
bool operator==(const Ref<T>& a, std::nullptr_t) noexcept {
    return !a.isAlive();
}

/// The same object as a `Ref<T>` when its dynamic type is a `T`, else a missing `Ref`. A destroyed
/// object keeps its type, so the result of casting one reads as missing too.
template <class T, class U>
[[nodiscard]] Ref<T> DynamicRefCast(const Ref<U>& ref) noexcept {
    return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

}  // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>> {
    std::size_t operator()(const Engine::Ref<T>& ref) const noexcept { return std::hash<T*>{}(ref.Get()); }
};
