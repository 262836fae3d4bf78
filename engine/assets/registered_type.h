#pragma once

#include "engine/core/field_kind.h"
#include "engine/core/field_reader.h"
#include "engine/core/json_node.h"
#include "engine/scene/behaviour_type.h"
#include "engine/scene/fwd.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// One registered behaviour type: the name scene files use for it, its factory and its field list,
/// type-erased for the loader and the copier.
struct RegisteredType {
    std::string name;
    /// The C++ type, its factory, and how its fields are copied and let go of.
    BehaviourType behaviour;
    /// The field names, in field-list order.
    std::vector<std::string> fieldNames;
    /// Whether `behaviour` is of this type (a derived type counts).
    bool (*isInstance)(const Behaviour& behaviour) = nullptr;
    /// Reads the members of `node` into the fields of `target` (see ReadFields).
    void (*readFields)(const JsonNode& node, Behaviour& target, FieldReader& reader,
                       std::span<const std::string_view> skip) = nullptr;
    /// Runs once a file holding the behaviour is built and every reference in it resolved, before
    /// anything wakes: the fills an editor would have made, and content checks (ContentError). Empty
    /// when the type has none.
    std::function<void(Behaviour& target)> afterLoad;
    /// Made while a module was installed: kept by ResetForTests.
    bool permanent = false;
};

}  // namespace Engine
