#pragma once

#include "engine/core/field_kind.h"
#include "engine/core/json_node.h"

#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/sequenced_index.hpp>
#include <boost/multi_index_container.hpp>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

/// A dictionary that scene, template and data files can hold, through two parallel lists: a field of
/// a subclass reads as {"keyData": [...], "valueData": [...]} and becomes the dictionary once read
/// (OnAfterDeserialize), and a template copy carries the source's entries. Entries keep the order
/// their keys were first added in (a file's list order), so storing and reading back keeps a file as
/// it was. Keys need `<`; keys and values must be field kinds. Subclass it to use it:
///   class SpawnWeights final : public ZelSerializedDictionary<std::string, float> {};
template <class TKey, class TValue>
class ZelSerializedDictionary {
  public:
    /// One entry, read like a std::pair; the key is fixed, the value may change in place.
    struct Entry {
        using first_type = TKey;
        using second_type = TValue;
        TKey first;
        mutable TValue second;
    };

  private:
    using Entries = boost::multi_index_container<
        Entry, boost::multi_index::indexed_by<boost::multi_index::sequenced<>,
                                              boost::multi_index::ordered_unique<
                                                  boost::multi_index::member<Entry, TKey, &Entry::first>>>>;

  public:
    using value_type = Entry;
    using const_iterator = typename Entries::const_iterator;

    /// The value of `key`, added last with a default value when the key is new.
    TValue& operator[](const TKey& key) { return entries_.push_back(Entry{key, TValue{}}).first->second; }
    /// Sets the value of `key`: in its place when the key is there, otherwise as the last entry.
    void insert_or_assign(const TKey& key, TValue value) { (*this)[key] = std::move(value); }
    /// Removes the entry of `key`; false when there was none.
    bool erase(const TKey& key) { return entries_.template get<1>().erase(key) > 0; }
    [[nodiscard]] bool contains(const TKey& key) const { return entries_.template get<1>().count(key) > 0; }
    [[nodiscard]] std::size_t size() const noexcept { return entries_.size(); }
    [[nodiscard]] bool empty() const noexcept { return entries_.empty(); }
    void clear() noexcept { entries_.clear(); }
    /// The entries in their order.
    [[nodiscard]] const_iterator begin() const noexcept { return entries_.begin(); }
    [[nodiscard]] const_iterator end() const noexcept { return entries_.end(); }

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
    /// both lists, in list order (a repeated key keeps its first place and its last value; what one list
    /// has beyond the other is ignored).
    void OnAfterDeserialize() {
        clear();
        const std::size_t count = std::min(keyData.size(), valueData.size());
        for (std::size_t i = 0; i < count; ++i) {
            insert_or_assign(keyData[i], valueData[i]);
        }
    }

    std::vector<TKey> keyData;
    std::vector<TValue> valueData;

  protected:
    ZelSerializedDictionary() = default;

  private:
    Entries entries_;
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
