#pragma once

#include <cstdint>

namespace Engine {

/// What reading fields (FieldKind<T>::Read) needs beyond the JSON value: how the format treats a
/// member that names no field, and, in asset files, how references to objects and resources are
/// resolved (AssetFieldReader, engine/assets). The value forms themselves are the same in every
/// format (see engine/core/field_kind.h).
class FieldReader {
  public:
    /// The one named option between the formats. Scene, template and data files are authored, so a
    /// member naming no field is a typo and an error there; texts of the JSON helpers (Json, saved
    /// data) may come from another version of a record, so they ignore such members.
    enum class UnknownMembers : std::uint8_t { Fail, Ignore };

    explicit FieldReader(UnknownMembers unknownMembers) noexcept : unknownMembers_(unknownMembers) {}
    FieldReader(const FieldReader&) = delete;
    FieldReader& operator=(const FieldReader&) = delete;
    virtual ~FieldReader() = default;

    [[nodiscard]] UnknownMembers unknownMembers() const noexcept { return unknownMembers_; }

  private:
    UnknownMembers unknownMembers_;
};

}  // namespace Engine
