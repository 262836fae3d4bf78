// Feeds one input to Json::Parse and to nlohmann's plain parse of the same text. Json::Parse builds
// the document itself, so the two must agree: a text both accept is the same document, members in the
// same order; a text only the plain parse accepts names a member twice (which the plain parse lets
// the last one win) or nests deeper than Json::MostNesting; a text the plain parse refuses, Json::Parse
// refuses too. Any other outcome stops the run.
#include "engine/core/errors.h"
#include "engine/core/json.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

[[noreturn]] void Disagree(const char* what) {
    std::fprintf(stderr, "json fuzzer: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<Engine::JsonValue> plain;
    try {
        plain = Engine::JsonValue::parse(text);
    } catch (const nlohmann::json::exception&) {
    }
    try {
        const Engine::JsonValue checked = Engine::Json::Parse(text, "fuzz");
        if (!plain) {
            Disagree("accepted a text the plain parse refuses");
        }
        if (checked != *plain || checked.dump() != plain->dump()) {
            Disagree("built another document than the plain parse");
        }
    } catch (const Engine::JsonError& error) {
        // A member named twice, or one level too many, stops the parse where it stands, before a
        // later syntax error.
        if (error.reason != "duplicate member" && !error.reason.starts_with("arrays and objects nest") &&
            plain) {
            Disagree(
                "refused a text the plain parse accepts, and not for a member named twice or its "
                "nesting");
        }
    }
    return 0;
}
