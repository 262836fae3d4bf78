#pragma once

#include "engine/core/json_value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

/// Builds the JSON of fields for FieldKind<T>::Write, one value after another: scalars, and arrays and
/// objects opened and closed around their contents. It keeps the key path of what it is writing
/// ("items[1].speed"), so a value JSON cannot hold is a JsonError naming the field.
class FieldWriter {
  public:
    FieldWriter();
    FieldWriter(const FieldWriter&) = delete;
    FieldWriter& operator=(const FieldWriter&) = delete;
    ~FieldWriter();

    void Bool(bool value);
    void Integer(std::int64_t value);
    void Unsigned(std::uint64_t value);
    /// The shortest decimal that reads back to the same float; JsonError for NaN and infinities.
    void Float(float value);
    /// JsonError for NaN and infinities.
    void Double(double value);
    void String(std::string_view text);
    void Null();
    void BeginArray();
    void EndArray();
    void BeginObject();
    /// The key of the next value inside an object.
    void Key(std::string_view key);
    void EndObject();

    /// The one value written; the writer is empty afterwards.
    [[nodiscard]] JsonValue TakeValue();
    /// The value as compact text (Json::Write); JsonError for a string that is not valid UTF-8.
    [[nodiscard]] std::string TakeText();

  private:
    struct Tree;
    std::unique_ptr<Tree> tree_;
};

}  // namespace Engine
