#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ZeltoLib::DataManagement {

/// One table of the save data: values under text keys, kept in the order their keys were first
/// stored. Storing under a present key replaces the value in place; nothing removes a key.
template <class V>
class Table {
  public:
    using Entry = std::pair<std::string, V>;

    /// The value under `key`, or null; valid until the next store into this table.
    [[nodiscard]] V* Find(std::string_view key) {
        const auto found = index_.find(std::string(key));
        return found == index_.end() ? nullptr : &entries_[found->second].second;
    }
    [[nodiscard]] const V* Find(std::string_view key) const {
        const auto found = index_.find(std::string(key));
        return found == index_.end() ? nullptr : &entries_[found->second].second;
    }

    /// Adds the pair, or replaces the value of a present key in place; returns the stored value.
    V& Set(std::string_view key, V value) {
        if (V* present = Find(key)) {
            *present = std::move(value);
            return *present;
        }
        return Append(std::string(key), std::move(value));
    }

    /// Adds a pair whose key must be new; false, with nothing changed, for a present key.
    bool Add(std::string key, V value) {
        if (Find(key) != nullptr) {
            return false;
        }
        Append(std::move(key), std::move(value));
        return true;
    }

    [[nodiscard]] std::size_t size() const noexcept { return entries_.size(); }
    [[nodiscard]] bool empty() const noexcept { return entries_.empty(); }
    [[nodiscard]] auto begin() const noexcept { return entries_.begin(); }
    [[nodiscard]] auto end() const noexcept { return entries_.end(); }

  private:
    V& Append(std::string key, V value) {
        index_.emplace(key, entries_.size());
        return entries_.emplace_back(std::move(key), std::move(value)).second;
    }

    std::vector<Entry> entries_;
    /// Key -> position in entries_.
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace ZeltoLib::DataManagement
