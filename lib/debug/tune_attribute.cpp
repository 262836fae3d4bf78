#include "lib/debug/tune_attribute.h"

#include "ecs/errors.h"

#include <unordered_map>
#include <vector>

namespace ZeltoLib::Tune {
namespace {

std::unordered_map<std::type_index, std::vector<FieldInfo>>& Marks() {
    static std::unordered_map<std::type_index, std::vector<FieldInfo>> marks;
    return marks;
}

}  // namespace

std::span<const FieldInfo> TuneAttribute::MarkedFields(const std::type_info& systemType) {
    const auto found = Marks().find(std::type_index(systemType));
    if (found == Marks().end()) {
        return {};
    }
    return found->second;
}

void TuneAttribute::ResetForTests() {
    Marks().clear();
}

void TuneAttribute::Add(const std::type_info& systemType, FieldInfo field) {
    std::vector<FieldInfo>& fields = Marks()[std::type_index(systemType)];
    for (const FieldInfo& marked : fields) {
        if (marked.name() == field.name()) {
            throw Zelto::Ecs::DuplicateKeyError("TuneAttribute: the field \"" + field.name() +
                                                "\" of this system is marked already");
        }
    }
    fields.push_back(std::move(field));
}

}  // namespace ZeltoLib::Tune
