/*
 * Converts between the eight tables in memory and the file form, which holds each table as a key
 * list and a value list of its own. Serialize appends to both lists in step, so entry i of one
 * belongs to entry i of the other, and the constructor pairs them again by that index. List values
 * travel by pointer in both directions, so the tables and the file form refer to the same vectors.
 */
#include "lib/data/data.h"

#include "lib/errors.h"

#include <cstddef>
#include <string_view>

namespace ZeltoLib::DataManagement {
namespace {

template <class V, class Values>
void SerializeDic(const Table<V>& dic, std::vector<std::string>& keys, Values& values) {
    for (const auto& [key, value] : dic) {
        keys.push_back(key);
        values.push_back(value);
    }
}

/// Adds pair i of the two lists for every value; the key list must cover the values, and no key may
/// come twice among them.
template <class V, class Values, class ValueOf>
void DeserializeDic(Table<V>& dic, const std::vector<std::string>& keys, const Values& values,
                    std::string_view keysName, ValueOf valueOf) {
    // Checked before the loop so that keys[i] stays in range. Three keys for two values load two
    // pairs; one key for two values throws.
    if (keys.size() < values.size()) {
        throw SaveDataError(std::string(keysName) + " holds " + std::to_string(keys.size()) + " keys for " +
                            std::to_string(values.size()) + " values");
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A refused Add means the key is already in this table; throwing avoids choosing silently
        // between two values.
        if (!dic.Add(keys[i], valueOf(values[i]))) {
            throw SaveDataError(std::string(keysName) + " holds the key \"" + keys[i] + "\" twice");
        }
    }
}

template <class V, class Values>
void DeserializeDic(Table<V>& dic, const std::vector<std::string>& keys, const Values& values,
                    std::string_view keysName) {
    // Plain values need no unwrapping, so each element is just converted to the table's value
    // type.
    DeserializeDic(dic, keys, values, keysName, [](const auto& value) { return V(value); });
}

/// The list of a holder, shared; a holder emptied by hand (a null list) counts as an empty list.
template <class Holder>
auto ListOf(const Holder& holder) {
    using List = typename decltype(holder.list)::element_type;
    // Without the replacement a null pointer would enter the table, and the list getters would
    // hand it to their callers.
    return holder.list ? holder.list : std::make_shared<List>();
}

template <class List, class Holder>
void SerializeLists(const Table<std::shared_ptr<List>>& dic, std::vector<std::string>& keys,
                    std::vector<Holder>& values) {
    for (const auto& [key, list] : dic) {
        keys.push_back(key);
        Holder holder;
        // Copies the pointer, not the elements: a change to the list after Serialize shows in the
        // returned form too.
        holder.list = list;
        values.push_back(std::move(holder));
    }
}

}  // namespace

// A throw from any table abandons the object under construction, so callers never see partly
// filled data.
Data::Data(const SerializableData& data) {
    DeserializeDic(intTable, data.intKeys, data.intValues, "intKeys");
    DeserializeDic(longTable, data.longKeys, data.longValues, "longKeys");
    DeserializeDic(boolTable, data.boolKeys, data.boolValues, "boolKeys");
    DeserializeDic(stringTable, data.stringKeys, data.stringValues, "stringKeys");
    DeserializeDic(floatTable, data.floatKeys, data.floatValues, "floatKeys");
    DeserializeDic(intListTable, data.intListKeys, data.intListValues, "intListKeys",
                   ListOf<SerializableData::IntList>);
    DeserializeDic(stringListTable, data.stringListKeys, data.stringListValues, "stringListKeys",
                   ListOf<SerializableData::StringList>);
    DeserializeDic(floatListTable, data.floatListKeys, data.floatListValues, "floatListKeys",
                   ListOf<SerializableData::FloatList>);
}

SerializableData Data::Serialize() const {
    SerializableData data;
    SerializeDic(intTable, data.intKeys, data.intValues);
    SerializeDic(longTable, data.longKeys, data.longValues);
    SerializeDic(boolTable, data.boolKeys, data.boolValues);
    SerializeDic(stringTable, data.stringKeys, data.stringValues);
    SerializeDic(floatTable, data.floatKeys, data.floatValues);
    SerializeLists(intListTable, data.intListKeys, data.intListValues);
    SerializeLists(stringListTable, data.stringListKeys, data.stringListValues);
    SerializeLists(floatListTable, data.floatListKeys, data.floatListValues);
    return data;
}

}  // namespace ZeltoLib::DataManagement
