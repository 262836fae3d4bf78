#pragma once

#include "base/assert.h"
#include "ecs/world/system.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace ZeltoLib::Tune {

/// The run-time description of one marked field: its name, its type, and the way to it in a system
/// of the type that marked it.
class FieldInfo {
  public:
    FieldInfo(std::string name, const std::type_info& fieldType,
              std::function<void*(Zelto::Ecs::System&)> address)
        : name_(std::move(name)), fieldType_(fieldType), address_(std::move(address)) {}

    [[nodiscard]] const std::string& name() const noexcept { return name_; }
    [[nodiscard]] const std::type_info& fieldType() const noexcept { return fieldType_.get(); }

    /// The field in `system`, which must be of the type that marked it or derive from it; F must be the
    /// field's type.
    template <class F>
    [[nodiscard]] F& ValueIn(Zelto::Ecs::System& system) const {
        ZELTO_ASSERT(typeid(F) == fieldType(), "reading a tuned field as another type");
        return *static_cast<F*>(address_(system));
    }

    /// How far into the whole object of `system` (of the marking type or derived from it) the field
    /// lies, in bytes.
    [[nodiscard]] std::uintptr_t OffsetIn(const Zelto::Ecs::System& system) const;

  private:
    std::string name_;
    std::reference_wrapper<const std::type_info> fieldType_;
    std::function<void*(Zelto::Ecs::System&)> address_;
};

/// The mark that makes a field of a system tunable: TuneMono::Tune gathers the marked float, int and
/// bool fields of a manager's systems for a tuning panel; marks on fields of other types are passed
/// over. A system type marks its fields once, typically from its library's start-up:
///   TuneAttribute::Mark(&CameraFollowSystem::followSpeed, "followSpeed");
/// A field marked on a base system class is tunable in every system derived from it. The order of
/// the marks does not matter: a system's fields are listed in its type's field order.
/// Marks stay for the life of the program (ResetForTests drops them).
class TuneAttribute {
  public:
    TuneAttribute() = delete;

    /// Marks `field` of system type `S`. DuplicateKeyError for a second mark of the same name on `S`.
    template <std::derived_from<Zelto::Ecs::System> S, class F>
    static void Mark(F S::*field, std::string name) {
        Add(
            typeid(S),
            [](const Zelto::Ecs::System& system) { return dynamic_cast<const S*>(&system) != nullptr; },
            FieldInfo(std::move(name), typeid(F), [field](Zelto::Ecs::System& system) -> void* {
                return &(static_cast<S&>(system).*field);
            }));
    }

    /// The fields marked on the system's own type and on the system classes it derives from, in the
    /// type's field order, the base classes' fields first; empty when there are none.
    [[nodiscard]] static std::vector<FieldInfo> MarkedFields(const Zelto::Ecs::System& system);

    /// Drops every mark.
    static void ResetForTests();

  private:
    /// Whether a system is of the marking type or derives from it.
    using IsOfMarkingType = bool (*)(const Zelto::Ecs::System& system);

    static void Add(const std::type_info& systemType, IsOfMarkingType isOfType, FieldInfo field);
};

}  // namespace ZeltoLib::Tune
