/*
 * Numbers objects as they are constructed, deletes each when its last share is released, and
 * builds message text from the name and the demangled dynamic type. Neither the id counter nor the
 * share count is atomic.
 */
#include "engine/core/object.h"

#include "engine/core/type_name.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace Engine {
namespace {

// Never reset, so ids stay unique across tests as well.
std::int32_t nextInstanceId = 1;

}  // namespace

Object::Object(std::string name) : instanceId_(nextInstanceId++), name_(std::move(name)) {}

Object::~Object() = default;

void Object::Release() const noexcept {
    if (--refCount_ == 0) {
        delete this;
    }
}

std::string Object::TypeName() const {
    return TypeNameOf(typeid(*this));
}

std::string Object::ToString() const {
    return name_ + " (" + TypeName() + ")";
}

std::string TypeNameOf(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence free as the deleter; if it fails, the
    // mangled name is returned.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}
}  // namespace Engine
