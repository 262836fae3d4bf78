#include "engine/core/json.h"

#include "engine/core/errors.h"
#include "engine/core/files.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Engine {
namespace {

constexpr const char* OutputSource = "JSON output";

/// nlohmann's message without its "[json.exception...]" tag and its own position prefix.
std::string Reason(const char* what) {
    std::string_view text(what);
    if (text.starts_with('[')) {
        const std::size_t end = text.find("] ");
        if (end != std::string_view::npos) {
            text.remove_prefix(end + 2);
        }
    }
    if (text.starts_with("parse error")) {
        const std::size_t colon = text.find(": ");
        if (colon != std::string_view::npos) {
            text.remove_prefix(colon + 2);
        }
    }
    return std::string(text);
}

/// 1-based line and column (in bytes) of the character at 1-based `byte`, as nlohmann counts it.
std::pair<int, int> Position(std::string_view text, std::size_t byte) {
    const std::size_t index = std::min(byte == 0 ? 0 : byte - 1, text.size());
    const std::string_view before = text.substr(0, index);
    const auto line = 1 + std::count(before.begin(), before.end(), '\n');
    const std::size_t lastNewline = before.rfind('\n');
    const std::size_t column = lastNewline == std::string_view::npos ? index + 1 : index - lastNewline;
    return {static_cast<int>(line), static_cast<int>(column)};
}

/// Builds the document from the parser's events and stops at a member named twice in one object: the
/// plain parse keeps the last value without a word, and a reader would take a value the author may
/// have meant to replace. Each event costs the same however long the arrays or wide the objects around
/// it (nlohmann's own parse with a callback looks through the whole enclosing array at the end of each
/// object in it).
class CheckedDocument {
  public:
    explicit CheckedDocument(std::string_view source) : source_(source) {}

    // The parser's event interface, spelt as nlohmann calls it.
    bool null() { return Add(nullptr); }
    bool boolean(bool value) { return Add(value); }
    bool number_integer(JsonValue::number_integer_t value) { return Add(value); }
    bool number_unsigned(JsonValue::number_unsigned_t value) { return Add(value); }
    bool number_float(JsonValue::number_float_t value, const JsonValue::string_t& /*text*/) {
        return Add(value);
    }
    bool string(JsonValue::string_t& value) { return Add(std::move(value)); }
    bool binary(JsonValue::binary_t& value) { return Add(JsonValue::binary(std::move(value))); }
    bool start_object(std::size_t /*elements*/) { return Open(JsonValue::object()); }
    bool key(JsonValue::string_t& name) {
        Level& level = open_.back();
        auto& members = static_cast<Members&>(level.value->get_ref<JsonValue::object_t&>());
        // Appended as they come: the map's own insertion looks for the name among the members first.
        members.emplace_back(std::move(name), nullptr);
        if (!level.IsNew(members)) {
            throw JsonError(std::string(source_), PathTo(members.back().first), "duplicate member");
        }
        member_ = &members.back().second;
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t /*elements*/) { return Open(JsonValue::array()); }
    bool end_array() { return Close(); }
    template <class Exception>
    bool parse_error(std::size_t /*position*/, const std::string& /*token*/, const Exception& error) {
        throw error;
    }

    [[nodiscard]] JsonValue Take() { return std::move(root_); }

  private:
    using Members = JsonValue::object_t::Container;

    /// The members of an object by their names, as places in its member list.
    struct NameHash {
        const Members* members;
        std::size_t operator()(std::size_t place) const noexcept {
            return std::hash<std::string>()((*members)[place].first);
        }
    };
    struct SameName {
        const Members* members;
        bool operator()(std::size_t a, std::size_t b) const noexcept {
            return (*members)[a].first == (*members)[b].first;
        }
    };

    /// An array or object still open.
    struct Level {
        JsonValue* value;
        /// An object's members past the first few, found by name.
        std::unordered_set<std::size_t, NameHash, SameName> names{};

        /// Whether the member just appended has a name of its own. A few members are compared in
        /// turn; past them, each is looked up by name.
        bool IsNew(const Members& members) {
            constexpr std::size_t ComparedInTurn = 8;
            const std::size_t last = members.size() - 1;
            if (last < ComparedInTurn) {
                return std::none_of(members.begin(), members.begin() + static_cast<std::ptrdiff_t>(last),
                                    [&](const auto& member) { return member.first == members[last].first; });
            }
            if (names.empty()) {
                names = decltype(names)(2 * ComparedInTurn, NameHash{&members}, SameName{&members});
                for (std::size_t place = 0; place < last; ++place) {
                    names.insert(place);
                }
            }
            return names.insert(last).second;
        }
    };

    /// Puts a complete value in its place: the root, the next element of the innermost array, or the
    /// value of the member just named.
    JsonValue* Place(JsonValue&& value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        JsonValue& container = *open_.back().value;
        if (container.is_array()) {
            auto& elements = container.get_ref<JsonValue::array_t&>();
            elements.push_back(std::move(value));
            return &elements.back();
        }
        *member_ = std::move(value);
        return member_;
    }

    bool Add(JsonValue&& value) {
        Place(std::move(value));
        return true;
    }

    /// A new array or object, filled by the events up to its end; its parent takes no other value
    /// meanwhile, so the place stays where it is.
    bool Open(JsonValue&& empty) {
        // Copying, comparing and writing a value recurse through its nesting: a few megabytes of
        // brackets would run out of stack.
        if (open_.size() == Json::MostNesting) {
            throw JsonError(
                std::string(source_), std::string(),
                "arrays and objects nest deeper than " + std::to_string(Json::MostNesting) + " levels");
        }
        open_.push_back(Level{Place(std::move(empty))});
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    /// The key path of the member `name` of the innermost object, "objects[0].components[1].speed" as
    /// JsonNode writes paths: each open array's last element, each open object's last member.
    [[nodiscard]] std::string PathTo(const std::string& name) const {
        std::string path;
        for (std::size_t i = 0; i + 1 < open_.size(); ++i) {
            const JsonValue& value = *open_[i].value;
            if (value.is_array()) {
                path.append("[").append(std::to_string(value.size() - 1)).append("]");
            } else {
                const auto& members = value.get_ref<const JsonValue::object_t&>();
                path.append(path.empty() ? "" : ".").append(members.back().first);
            }
        }
        return path.append(path.empty() ? "" : ".").append(name);
    }

    std::string_view source_;
    JsonValue root_;
    std::vector<Level> open_;
    /// The value of the member named last in the innermost object.
    JsonValue* member_ = nullptr;
};

/// RapidJSON's events, handed on to the document as nlohmann names them. Numbers come as their
/// text and are converted here as nlohmann converts them (RapidJSON 1.1's own conversion of some
/// long numbers is undefined behaviour). Whatever this does not take stops the read, for nlohmann to
/// read the text: a string that is not all ASCII (nlohmann checks UTF-8 and what escapes make, as
/// RapidJSON does not all of), a number out of a double's range.
class FastEvents : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, FastEvents> {
  public:
    explicit FastEvents(CheckedDocument& document) : document_(document) {}

    // Events the read does not ask for.
    bool Default() { return false; }

    bool Null() { return document_.null(); }
    bool Bool(bool value) { return document_.boolean(value); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool /*copy*/) {
        const char* const end = text + length;
        // A number without a fraction or exponent is signed only when it is negative; one too large
        // for 64 bits is a double.
        if (std::none_of(text, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; })) {
            if (*text == '-') {
                std::int64_t value = 0;
                if (const auto [last, error] = std::from_chars(text, end, value);
                    error == std::errc() && last == end) {
                    return document_.number_integer(value);
                }
            } else {
                std::uint64_t value = 0;
                if (const auto [last, error] = std::from_chars(text, end, value);
                    error == std::errc() && last == end) {
                    return document_.number_unsigned(value);
                }
            }
        }
        double value = 0.0;
        const auto [last, error] = std::from_chars(text, end, value);
        return error == std::errc() && last == end && std::isfinite(value) &&
               document_.number_float(value, {});
    }
    bool String(const char* text, rapidjson::SizeType length, bool /*copy*/) {
        JsonValue::string_t value(text, length);
        return IsAscii(value) && document_.string(value);
    }
    bool StartObject() { return document_.start_object(UnknownSize); }
    bool Key(const char* text, rapidjson::SizeType length, bool /*copy*/) {
        JsonValue::string_t name(text, length);
        return IsAscii(name) && document_.key(name);
    }
    bool EndObject(rapidjson::SizeType /*members*/) { return document_.end_object(); }
    bool StartArray() { return document_.start_array(UnknownSize); }
    bool EndArray(rapidjson::SizeType /*elements*/) { return document_.end_array(); }

  private:
    static constexpr std::size_t UnknownSize = static_cast<std::size_t>(-1);

    static bool IsAscii(std::string_view text) {
        return std::all_of(text.begin(), text.end(),
                           [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    }

    CheckedDocument& document_;
};

/// The document of `text` read by RapidJSON; none when RapidJSON stops short of its end (a fault, a
/// string not all ASCII, a text nlohmann takes and RapidJSON does not, such as one starting with a
/// byte order mark, or a NUL byte in it). The errors of the document itself (a member named twice)
/// are thrown.
std::optional<JsonValue> ParseFast(std::string_view text, std::string_view source) {
    CheckedDocument document(source);
    FastEvents events(document);
    rapidjson::MemoryStream stream(text.data(), text.size());
    rapidjson::Reader reader;
    if (reader.Parse<rapidjson::kParseNumbersAsStringsFlag>(stream, events).IsError() ||
        stream.Tell() != text.size()) {
        return std::nullopt;
    }
    return document.Take();
}

}  // namespace

bool Json::IsBlank(std::string_view text) noexcept {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

JsonValue Json::Parse(std::string_view text, std::string_view source) {
    // RapidJSON reads many times faster. Where it stops, nlohmann reads the text again: what is
    // refused, and how the error reads, stay as nlohmann has them.
    if (std::optional<JsonValue> read = ParseFast(text, source)) {
        return std::move(*read);
    }
    try {
        CheckedDocument document(source);
        JsonValue::sax_parse(text.begin(), text.end(), &document);
        return document.Take();
    } catch (const nlohmann::json::parse_error& error) {
        const auto [line, column] = Position(text, error.byte);
        throw JsonError(std::string(source), line, column, Reason(error.what()));
    } catch (const nlohmann::json::exception& error) {
        // A number too large for a double, which nlohmann reports without a position.
        throw JsonError(std::string(source), std::string(), Reason(error.what()));
    }
}

JsonValue Json::ParseFile(const std::filesystem::path& path) {
    return Parse(Files::ReadAllText(path), path.string());
}

std::string Json::Write(const JsonValue& value) {
    try {
        return value.dump();
    } catch (const nlohmann::json::exception& error) {
        throw JsonError(OutputSource, std::string(), Reason(error.what()));
    }
}

}  // namespace Engine
