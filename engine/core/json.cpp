#include "engine/core/json.h"

#include "engine/core/errors.h"
#include "engine/core/files.h"

#include <algorithm>
#include <utility>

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

}  // namespace

bool Json::IsBlank(std::string_view text) noexcept {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

JsonValue Json::Parse(std::string_view text, std::string_view source) {
    try {
        return JsonValue::parse(text.begin(), text.end());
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
