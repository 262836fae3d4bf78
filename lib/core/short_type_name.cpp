/*
 * Demangles a C++ type name and cuts off everything up to its last top-level "::".
 */
#include "lib/core/short_type_name.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace ZeltoLib::Core::detail {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer must be released with free.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    const std::string name =
        status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
    // The last "::" outside template arguments ends the qualification.
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') {
            ++depth;
        } else if (name[i] == '>') {
            --depth;
        } else if (depth == 0 && name[i] == ':' && name[i + 1] == ':') {
            // For "A::Box<B::C>" the first "::" sets start to 3; the second sits at depth 1 and is
            // skipped, leaving "Box<B::C>".
            start = i + 2;
        }
    }
    return name.substr(start);
}

}  // namespace ZeltoLib::Core::detail
