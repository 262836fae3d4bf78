#pragma once

#include "engine/assets/file_check.h"
#include "engine/assets/registered_type.h"
// The field kinds Register instantiates beyond the core's own: references to scene objects and to
// resources.
#include "engine/assets/resources.h"
#include "engine/assets/scene_reference_kind.h"
#include "engine/core/field_kind.h"
#include "engine/core/json_node.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/scene/behaviour.h"

#include <concepts>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {

/// The behaviour types that scene and template files can name and that Instantiate can copy. Each
/// type registers once: a name (the "type" of the files), its factory (`new T()`) and its field list
/// (ZELTO_REFLECT; a type without one has no fields).
///
/// There are no self-registering statics: a linker drops the object file of a static library that
/// nothing references, and a type registered there would be lost without a sound. Registrations are
/// calls instead, gathered per library in a module function that the program installs at start-up
/// (`TypeRegistry::Install(&ZeltoGame::RegisterTypes)`); the call references the module, so it is
/// always linked. A file naming a type that no installed module registers fails to load with
/// "unknown component type", and copying an object that carries one is a programming error.
class TypeRegistry {
  public:
    /// A function that registers a library's types.
    using Module = void (*)();

    /// Registers `T` under `name`. `afterLoad`, when given, runs for each behaviour of this type
    /// built from a file (see RegisteredType::afterLoad). RegistrationError for an empty or taken
    /// name, a type registered before, or a field named "type" or "enabled" (the scene format's own
    /// keys). Registrations made outside a module are dropped by ResetForTests.
    template <std::derived_from<Behaviour> T>
    static void Register(std::string name, std::function<void(T&)> afterLoad = {}) {
        static_assert(std::is_default_constructible_v<T>,
                      "TypeRegistry: a registered type needs a public default constructor (its factory).");
        RegisteredType type;
        type.name = std::move(name);
        type.behaviour.type = &typeid(T);
        if constexpr (Reflect::IsReflected<T>) {
            for (const char* field : Reflect::FieldNames<T>()) {
                type.fieldNames.emplace_back(field);
            }
        }
        type.behaviour.create = [] { return Ref<Behaviour>::Adopt(new T()); };
        type.isInstance = [](const Behaviour& behaviour) {
            return dynamic_cast<const T*>(&behaviour) != nullptr;
        };
        type.readFields = [](const JsonNode& node, Behaviour& target, FieldReader& reader,
                             std::span<const std::string_view> skip) {
            ReadFields(node, static_cast<T&>(target), reader, skip);
        };
        type.behaviour.copyFields = [](const Behaviour& from, Behaviour& to, const CopyMap& map) {
            CopyFields(static_cast<const T&>(from), static_cast<T&>(to), map);
        };
        type.behaviour.releaseRefs = [](Behaviour& target) noexcept {
            ReleaseFieldRefs(static_cast<T&>(target));
        };
        if (afterLoad) {
            type.afterLoad = [hook = std::move(afterLoad)](Behaviour& target) {
                hook(static_cast<T&>(target));
            };
        }
        Add(std::move(type));
    }

    /// Adds a rule that every scene and template file must keep, run once the file is built and its
    /// after-load hooks have run (see FileCheck). A check added outside a module is dropped by
    /// ResetForTests; adding one twice runs it once.
    static void RegisterFileCheck(FileCheck check);
    /// The file checks in force: those of modules first, then the others, each in the order added.
    [[nodiscard]] static std::span<const FileCheck> FileChecks() noexcept;

    /// Runs `module` once (installing the same module again does nothing); what it registers is kept
    /// for the life of the program, across ResetForTests.
    static void Install(Module module);

    /// The type registered under `name`; null when there is none. Valid until ResetForTests.
    [[nodiscard]] static const RegisteredType* Find(std::string_view name) noexcept;
    /// The registration of exactly this C++ type; null when there is none.
    [[nodiscard]] static const RegisteredType* Find(const std::type_info& type) noexcept;

    /// Drops the registrations made outside modules (those the tests make); installed modules stay.
    static void ResetForTests();

  private:
    static void Add(RegisteredType type);
};

}  // namespace Engine
