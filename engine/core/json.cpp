#include "engine/core/json.h"

#include "engine/core/errors.h"
#include "engine/core/files.h"

#include <algorithm>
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

/// A member named twice in one object; `keyPath` is the second one's place.
struct DuplicateMember {
    std::string keyPath;
};

/// Follows the parser through the text so that a member named twice in one object stops the parse:
/// the parser alone keeps the last value without a word, and a reader would take a value the author
/// may have meant to replace.
class DuplicateMemberCheck {
  public:
    bool operator()(int /*depth*/, JsonValue::parse_event_t event, JsonValue& parsed) {
        using Event = JsonValue::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                levels_.push_back({event == Event::array_start, 0, {}, {}});
                break;
            case Event::key: {
                Level& level = levels_.back();
                level.key = parsed.get<std::string>();
                if (!level.keys.insert(level.key).second) {
                    throw DuplicateMember{PathToHere()};
                }
                break;
            }
            case Event::object_end:
            case Event::array_end:
                levels_.pop_back();
                NextElement();
                break;
            case Event::value:
                NextElement();
                break;
        }
        return true;
    }

  private:
    struct Level {
        bool isArray;
        std::size_t index;
        std::string key;
        std::unordered_set<std::string> keys;
    };

    /// A value of the innermost array is complete.
    void NextElement() {
        if (!levels_.empty() && levels_.back().isArray) {
            ++levels_.back().index;
        }
    }

    /// "objects[0].components[1].fieldOfView", as JsonNode writes paths.
    [[nodiscard]] std::string PathToHere() const {
        std::string path;
        for (const Level& level : levels_) {
            if (level.isArray) {
                path.append("[").append(std::to_string(level.index)).append("]");
            } else {
                path.append(path.empty() ? "" : ".").append(level.key);
            }
        }
        return path;
    }

    std::vector<Level> levels_;
};

}  // namespace

bool Json::IsBlank(std::string_view text) noexcept {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

JsonValue Json::Parse(std::string_view text, std::string_view source) {
    try {
        return JsonValue::parse(text.begin(), text.end(), DuplicateMemberCheck());
    } catch (const DuplicateMember& duplicate) {
        throw JsonError(std::string(source), duplicate.keyPath, "duplicate member");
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
