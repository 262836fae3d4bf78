#pragma once

#include <string>
#include <typeinfo>

namespace ZeltoLib::Core::detail {

/// The type's name without its namespaces and enclosing classes ("PoolManager" for
/// ZeltoLib::PoolManager); template arguments stay as they are.
[[nodiscard]] std::string ShortTypeName(const std::type_info& type);

}  // namespace ZeltoLib::Core::detail
