#include "lib/debug/tune_attribute.h"

#include "ecs/errors.h"

#include <typeindex>

namespace ZeltoLib::Tune {
namespace {

struct MarkedField {
    std::type_index systemType;
    bool (*isOfType)(const Zelto::Ecs::System& system);
    FieldInfo field;
};

/// Every mark, in marking order.
std::vector<MarkedField>& Marks() {
    static std::vector<MarkedField> marks;
    return marks;
}

}  // namespace

std::vector<FieldInfo> TuneAttribute::MarkedFields(const Zelto::Ecs::System& system) {
    std::vector<FieldInfo> fields;
    for (const MarkedField& mark : Marks()) {
        if (mark.isOfType(system)) {
            fields.push_back(mark.field);
        }
    }
    return fields;
}

void TuneAttribute::ResetForTests() {
    Marks().clear();
}

void TuneAttribute::Add(const std::type_info& systemType, IsOfMarkingType isOfType, FieldInfo field) {
    for (const MarkedField& marked : Marks()) {
        if (marked.systemType == std::type_index(systemType) && marked.field.name() == field.name()) {
            throw Zelto::Ecs::DuplicateKeyError("TuneAttribute: the field \"" + field.name() +
                                                "\" of this system is marked already");
        }
    }
    Marks().push_back({std::type_index(systemType), isOfType, std::move(field)});
}

}  // namespace ZeltoLib::Tune
