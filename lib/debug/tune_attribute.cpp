#include "lib/debug/tune_attribute.h"

#include "ecs/errors.h"

#include <algorithm>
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
    // A class lays out its base classes' fields first and its own in declaration order, so the place
    // of a field in the object is its place in the field list, whichever library marked first.
    std::stable_sort(fields.begin(), fields.end(), [&system](const FieldInfo& a, const FieldInfo& b) {
        return a.OffsetIn(system) < b.OffsetIn(system);
    });
    return fields;
}

std::uintptr_t FieldInfo::OffsetIn(const Zelto::Ecs::System& system) const {
    // Only the field's address is taken: nothing is written through the non-const view.
    const void* field = address_(const_cast<Zelto::Ecs::System&>(system));
    // From the start of the whole object, which the system part need not be.
    const void* object = dynamic_cast<const void*>(&system);
    return reinterpret_cast<std::uintptr_t>(field) - reinterpret_cast<std::uintptr_t>(object);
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
