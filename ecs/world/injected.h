#pragma once

#include "base/assert.h"
#include "ecs/fwd.h"

#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace Zelto::Ecs {

namespace detail {

/// Looks up what the system manager has to offer a field while it resolves injections.
class InjectionSource {
  public:
    InjectionSource() = default;
    InjectionSource(const InjectionSource&) = delete;
    InjectionSource& operator=(const InjectionSource&) = delete;

    /// The world whose shared filters fill filter fields.
    [[nodiscard]] virtual World& injectionWorld() = 0;
    /// The first registration, in registration order, whose registered type is `T` or derives from
    /// it; null when none fits.
    template <class T>
    [[nodiscard]] T* FindRegistration();

  protected:
    ~InjectionSource() = default;

    /// Throws the registration at `index` as a pointer of its registered type; false past the last.
    virtual bool ThrowRegistration(int index) = 0;
    /// To be called when a registration is added: what was found before may no longer be first.
    void ForgetFoundRegistrations() noexcept { found_.clear(); }

  private:
    /// What FindRegistration found (null for none) by the type asked for: every system asks for the
    /// same few types, and each look-up throws once per registration it passes.
    std::unordered_map<std::type_index, void*> found_;
};

template <class T>
T* InjectionSource::FindRegistration() {
    const auto [known, added] = found_.try_emplace(std::type_index(typeid(T)), nullptr);
    if (!added) {
        return static_cast<T*>(known->second);
    }
    // A registration is thrown as a pointer of the type it was registered under: a handler for `T*`
    // catches it exactly when that type is `T` or derives from it, which is the matching rule.
    for (int index = 0;; ++index) {
        try {
            if (!ThrowRegistration(index)) {
                return nullptr;
            }
        } catch (T* match) {
            known->second = match;
            return match;
        } catch (...) {
        }
    }
}

/// One field a system declares for injection: where it is and how to fill it.
struct InjectedField {
    void* field;
    void (*inject)(void* field, InjectionSource& source);
};

/// Adds a field to its system's list, in declaration order (defined with `System`).
void RegisterInjectedField(System& owner, InjectedField field);

/// Typed filters (and their exclusions) carry the tag; the untyped base `Filter<>` does not. Tested by
/// tag rather than by base class so that fields of types still incomplete here (the world, the
/// manager) can be declared.
template <class T>
concept IsTypedFilter = requires {
    typename T::TypedFilterTag;
};

template <class T>
void InjectInto(void* field, InjectionSource& source);

}  // namespace detail

/// A field of a system that the system manager fills once, at start-up, before any system wakes:
///
///     Injected<Filter<PlayerComp, TransformComp>> players{this};
///     Injected<LevelState> levelState{this};
///
/// A field of a typed filter type receives the world's shared filter of exactly that type. Any other
/// field receives the first object registered with `SystemManager::Inject` under a type that is the
/// field's type or derives from it; without a match the field keeps its value (null unless set).
/// Fields register in declaration order, the base `System`'s first. Reads like a pointer.
template <class T>
class Injected {
  public:
    explicit Injected(System* owner, T* initial = nullptr) : value_(initial) {
        detail::RegisterInjectedField(*owner, {&value_, &detail::InjectInto<T>});
    }
    // The system's field list points at this object: it stays where its system put it.
    Injected(const Injected&) = delete;
    Injected& operator=(const Injected&) = delete;
    ~Injected() = default;

    Injected& operator=(T* newValue) noexcept {
        value_ = newValue;
        return *this;
    }

    T* operator->() const {
        ZELTO_ASSERT(value_ != nullptr, "an injected field that was never filled");
        return value_;
    }
    T& operator*() const {
        ZELTO_ASSERT(value_ != nullptr, "an injected field that was never filled");
        return *value_;
    }
    [[nodiscard]] T* Get() const noexcept { return value_; }
    explicit operator bool() const noexcept { return value_ != nullptr; }

  private:
    T* value_;
};

}  // namespace Zelto::Ecs
