#pragma once

#include "lib/data/serializable_data.h"
#include "lib/data/table.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ZeltoLib::DataManagement {

/// The save data in memory: eight tables of typed values under text keys. The tables are separate
/// name spaces (one key may hold an integer and a flag at once). The list tables hold their lists by
/// shared pointer; DataManager's list getters hand out those lists themselves, so a change made
/// through one is part of the data. Move-only: a copy would share every list with the original.
class Data {
  public:
    /// Eight empty tables.
    Data() = default;
    /// The tables filled from the file form: the value list of each table decides how many pairs
    /// there are (keys beyond it are ignored). SaveDataError for a key list shorter than its value
    /// list and for a key repeated within the pairs of one table.
    explicit Data(const SerializableData& data);

    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;
    Data(Data&&) noexcept = default;
    Data& operator=(Data&&) noexcept = default;
    ~Data() = default;

    /// The file form: every pair of every table in the table's order; the list holders share the
    /// stored lists.
    [[nodiscard]] SerializableData Serialize() const;

    Table<std::int32_t> intTable;
    Table<std::int64_t> longTable;
    Table<bool> boolTable;
    Table<std::string> stringTable;
    Table<float> floatTable;
    Table<std::shared_ptr<std::vector<std::int32_t>>> intListTable;
    Table<std::shared_ptr<std::vector<std::string>>> stringListTable;
    Table<std::shared_ptr<std::vector<float>>> floatListTable;
};

}  // namespace ZeltoLib::DataManagement
