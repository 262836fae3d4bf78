#pragma once

#include "engine/core/reflect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ZeltoLib::DataManagement {

/// The file form of the save data: sixteen lists, in the order of the members of the file's JSON
/// object. Pair i of a table is (keys[i], values[i]). The flags come before the 64-bit integers here,
/// unlike in Data.
class SerializableData {
  public:
    /// Holders that let a list of lists be written as JSON ({"list": [...]}). Each holds its list by
    /// shared pointer: the file form made from the data holds the stored lists themselves, not copies.
    class IntList {
      public:
        std::shared_ptr<std::vector<std::int32_t>> list = std::make_shared<std::vector<std::int32_t>>();
        ZELTO_REFLECT(IntList, (), (list))
    };
    class StringList {
      public:
        std::shared_ptr<std::vector<std::string>> list = std::make_shared<std::vector<std::string>>();
        ZELTO_REFLECT(StringList, (), (list))
    };
    class FloatList {
      public:
        std::shared_ptr<std::vector<float>> list = std::make_shared<std::vector<float>>();
        ZELTO_REFLECT(FloatList, (), (list))
    };

    std::vector<std::int32_t> intValues;
    std::vector<std::string> intKeys;
    std::vector<bool> boolValues;
    std::vector<std::string> boolKeys;
    std::vector<std::int64_t> longValues;
    std::vector<std::string> longKeys;
    std::vector<std::string> stringValues;
    std::vector<std::string> stringKeys;
    std::vector<float> floatValues;
    std::vector<std::string> floatKeys;
    std::vector<IntList> intListValues;
    std::vector<std::string> intListKeys;
    std::vector<StringList> stringListValues;
    std::vector<std::string> stringListKeys;
    std::vector<FloatList> floatListValues;
    std::vector<std::string> floatListKeys;

    ZELTO_REFLECT(SerializableData, (),
                  (intValues, intKeys, boolValues, boolKeys, longValues, longKeys, stringValues, stringKeys,
                   floatValues, floatKeys, intListValues, intListKeys, stringListValues, stringListKeys,
                   floatListValues, floatListKeys))
};

}  // namespace ZeltoLib::DataManagement
