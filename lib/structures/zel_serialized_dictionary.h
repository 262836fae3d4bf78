#pragma once

#include "engine/core/field_kind.h"
#include "engine/core/json_node.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

/// A dictionary that scene, template and data files can hold, through two parallel lists: a field of
/// a subclass reads as {"keyData": [...], "valueData": [...]} and becomes the dictionary once read
/// (OnAfterDeserialize), and a template copy carries the source's entries. Keys need `<`; keys and
/// values must be field kinds. Entries are kept in key order. Subclass it to use it:
///   class SpawnWeights final : public ZelSerializedDictionary<std::string, float> {};
template <class TKey, class TValue>
class ZelSerializedDictionary : public std::map<TKey, TValue> {
  public:
    /// Rewrites the lists from the dictionary, in its order.
    void OnBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        for (const auto& [key, value] : *this) {
            keyData.push_back(key);
            valueData.push_back(value);
        }
    }

    /// Rebuilds the dictionary from the lists: entry keyData[i] takes valueData[i] for every index of
    /// both lists (a repeated key keeps the last value; what one list has beyond the other is ignored).
    void OnAfterDeserialize() {
        this->clear();
        const std::size_t count = std::min(keyData.size(), valueData.size());
        for (std::size_t i = 0; i < count; ++i) {
            this->insert_or_assign(keyData[i], valueData[i]);
        }
    }

    std::vector<TKey> keyData;
    std::vector<TValue> valueData;

  protected:
    ZelSerializedDictionary() = default;
};

namespace ZeltoLib::detail {

template <class K, class V>
void SerializedDictionaryBase(const ZelSerializedDictionary<K, V>&);

/// A class deriving from some ZelSerializedDictionary<K, V>.
template <class T>
concept IsSerializedDictionary = requires(const T& value) {
    SerializedDictionaryBase(value);
};

}  // namespace ZeltoLib::detail

namespace Engine {

/// {"keyData": [...], "valueData": [...]}; either list may be left out (it is then empty).
template <ZeltoLib::detail::IsSerializedDictionary T>
struct FieldKind<T> {
    using Keys = decltype(T::keyData);
    using Values = decltype(T::valueData);

    static void Read(const JsonNode& node, T& value, FieldReader& reader) {
        node.ForEachMember([&](const std::string& key, const JsonNode& member) {
            if (key == "keyData") {
                FieldKind<Keys>::Read(member, value.keyData, reader);
            } else if (key == "valueData") {
                FieldKind<Values>::Read(member, value.valueData, reader);
            } else {
                member.Fail("unknown field");
            }
        });
        value.OnAfterDeserialize();
    }

    /// The copy takes the source's entries as they are now, as storing and reading it back would give.
    static void Copy(const T& from, T& to, const CopyMap& map) {
        Keys keys;
        Values values;
        for (const auto& [key, value] : from) {
            keys.push_back(key);
            values.push_back(value);
        }
        FieldKind<Keys>::Copy(keys, to.keyData, map);
        FieldKind<Values>::Copy(values, to.valueData, map);
        to.OnAfterDeserialize();
    }

    static void ReleaseRefs(T& value) noexcept {
        FieldKind<Keys>::ReleaseRefs(value.keyData);
        FieldKind<Values>::ReleaseRefs(value.valueData);
        value.clear();
    }
};

}  // namespace Engine
