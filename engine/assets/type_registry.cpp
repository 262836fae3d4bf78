/*
 * Keeps the process-wide list of behaviour types that files can name, together with the file
 * checks and the modules installed. Add validates a registration before storing it and passes its
 * behaviour part on to BehaviourType; the Find overloads search the same list by name or by C++
 * type. What is newly registered while Install runs a module counts as permanent, and
 * ResetForTests drops the rest.
 */
#include "engine/assets/type_registry.h"

#include "base/assert.h"
#include "engine/assets/errors.h"
#include "engine/core/object_access.h"
#include "engine/core/type_name.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

namespace Engine {
namespace {

/// Keys of a component entry that are the format's own, not fields.
constexpr std::array<std::string_view, 2> ReservedKeys = {"type", "enabled"};

struct RegistryState {
    /// Owned one by one, so a RegisteredType stays where it is while others come and go.
    std::vector<std::unique_ptr<RegisteredType>> types;
    std::vector<TypeRegistry::Module> modules;
    std::vector<FileCheck> fileChecks;
    /// How many of `fileChecks`, from the front, modules added (kept by ResetForTests).
    std::size_t permanentFileChecks = 0;
    // True while a module runs. Add and RegisterFileCheck read it to decide whether a new entry
    // survives ResetForTests.
    bool installing = false;
};

/// Never destroyed, like the engine's state: nothing may outlive it at exit.
RegistryState& Registry() {
    static RegistryState& state = *new RegistryState();
    return state;
}

/// Leaves the installing flag as it was, however the module ends.
class InstallGuard {
  public:
    // A module may install another: the inner guard then saves true and restores true, so what the
    // outer module registers afterwards is still permanent.
    explicit InstallGuard(bool& flag) : flag_(flag), previous_(std::exchange(flag, true)) {}
    ~InstallGuard() { flag_ = previous_; }
    InstallGuard(const InstallGuard&) = delete;
    InstallGuard& operator=(const InstallGuard&) = delete;

  private:
    bool& flag_;
    bool previous_;
};

}  // namespace

void TypeRegistry::Install(Module module) {
    ZELTO_ASSERT(module != nullptr, "installing a null module");
    RegistryState& state = Registry();
    if (std::find(state.modules.begin(), state.modules.end(), module) != state.modules.end()) {
        return;
    }
    const InstallGuard guard(state.installing);
    module();
    // Recorded only after the module returns, so one that throws does not count as installed.
    state.modules.push_back(module);
}

const RegisteredType* TypeRegistry::Find(std::string_view name) noexcept {
    for (const std::unique_ptr<RegisteredType>& type : Registry().types) {
        if (type->name == name) {
            return type.get();
        }
    }
    return nullptr;
}

const RegisteredType* TypeRegistry::Find(const std::type_info& type) noexcept {
    for (const std::unique_ptr<RegisteredType>& registered : Registry().types) {
        // Compares the exact type: a class derived from a registered one is not found through its
        // base.
        if (*registered->behaviour.type == type) {
            return registered.get();
        }
    }
    return nullptr;
}

void TypeRegistry::RegisterFileCheck(FileCheck check) {
    ZELTO_ASSERT(check != nullptr, "registering a null file check");
    RegistryState& state = Registry();
    if (std::find(state.fileChecks.begin(), state.fileChecks.end(), check) != state.fileChecks.end()) {
        return;
    }
    if (state.installing) {
        // Module checks stay in front: with checks A, B, X and a count of 2, a module adding C
        // gives A, B, C, X and a count of 3, so the resize in ResetForTests drops just X.
        state.fileChecks.insert(
            state.fileChecks.begin() + static_cast<std::ptrdiff_t>(state.permanentFileChecks), check);
        ++state.permanentFileChecks;
    } else {
        state.fileChecks.push_back(check);
    }
}

std::span<const FileCheck> TypeRegistry::FileChecks() noexcept {
    // The span views the vector itself, so adding a check or resetting can invalidate it.
    return Registry().fileChecks;
}

void TypeRegistry::ResetForTests() {
    RegistryState& state = Registry();
    state.fileChecks.resize(state.permanentFileChecks);
    std::erase_if(Registry().types, [](const std::unique_ptr<RegisteredType>& type) {
        if (type->permanent) {
            return false;
        }
        // Add gave this entry's behaviour to BehaviourType, so it is taken out there before the
        // erase frees the entry.
        BehaviourType::Remove(type->behaviour);
        return true;
    });
}

void TypeRegistry::Add(RegisteredType type) {
    const std::string cppName = TypeNameOf(*type.behaviour.type);
    // The checks below all come before the first change, so a refused type leaves the registry as
    // it was.
    if (type.name.empty()) {
        throw RegistrationError("TypeRegistry: " + cppName + " needs a non-empty name");
    }
    if (const RegisteredType* taken = Find(type.name)) {
        throw RegistrationError("TypeRegistry: the name \"" + type.name + "\" is taken by " +
                                TypeNameOf(*taken->behaviour.type));
    }
    if (const RegisteredType* before = Find(*type.behaviour.type)) {
        throw RegistrationError("TypeRegistry: " + cppName + " is registered already, as \"" + before->name +
                                "\"");
    }
    for (const std::string& field : type.fieldNames) {
        if (std::find(ReservedKeys.begin(), ReservedKeys.end(), field) != ReservedKeys.end()) {
            std::string message = "TypeRegistry: " + cppName;
            message += " has a field named \"" + field + "\", which scene files use for themselves";
            throw RegistrationError(message);
        }
    }
    RegistryState& state = Registry();
    type.permanent = state.installing;
    state.types.push_back(std::make_unique<RegisteredType>(std::move(type)));
    // Where the object model finds it to copy it and let go of its references.
    BehaviourType::Add(state.types.back()->behaviour);
}

}  // namespace Engine
