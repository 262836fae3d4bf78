#include "lib/codegen/class_generator.h"

#include "lib/errors.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace Zelto::ZeltoLib::Editor {
namespace {

/// The scripting language's reserved words, which cannot name a class or a constant.
constexpr std::array<std::string_view, 77> Keywords = {
    "abstract",  "as",         "base",      "bool",     "break",    "byte",      "case",    "catch",
    "char",      "checked",    "class",     "const",    "continue", "decimal",   "default", "delegate",
    "do",        "double",     "else",      "enum",     "event",    "explicit",  "extern",  "false",
    "finally",   "fixed",      "float",     "for",      "foreach",  "goto",      "if",      "implicit",
    "in",        "int",        "interface", "internal", "is",       "lock",      "long",    "namespace",
    "new",       "null",       "object",    "operator", "out",      "override",  "params",  "private",
    "protected", "public",     "readonly",  "ref",      "return",   "sbyte",     "sealed",  "short",
    "sizeof",    "stackalloc", "static",    "string",   "struct",   "switch",    "this",    "throw",
    "true",      "try",        "typeof",    "uint",     "ulong",    "unchecked", "unsafe",  "ushort",
    "using",     "virtual",    "void",      "volatile", "while",
};

bool IsLetter(char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsIdentifier(std::string_view name) noexcept {
    if (name.empty() || !IsLetter(name.front())) {
        return false;
    }
    if (!std::all_of(name.begin(), name.end(),
                     [](char c) { return IsLetter(c) || (c >= '0' && c <= '9'); })) {
        return false;
    }
    return std::find(Keywords.begin(), Keywords.end(), name) == Keywords.end();
}

void RequireIdentifier(const std::string& name) {
    if (!IsIdentifier(name)) {
        throw ::ZeltoLib::InvalidIdentifierError(name);
    }
}

/// Identifiers joined by dots.
void RequireNamespace(const std::string& name) {
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = name.find('.', start);
        if (!IsIdentifier(std::string_view(name).substr(start, dot - start))) {
            throw ::ZeltoLib::InvalidIdentifierError(name);
        }
        if (dot == std::string::npos) {
            return;
        }
        start = dot + 1;
    }
}

/// The contents of a regular string literal that reads back as `value`: quotes, backslashes and every
/// control or line-ending character escaped; everything else as it is.
std::string EscapeStringContents(std::string_view value) {
    std::string escaped;
    escaped.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        switch (c) {
            case '"':
                escaped += "\\\"";
                continue;
            case '\\':
                escaped += "\\\\";
                continue;
            case '\n':
                escaped += "\\n";
                continue;
            case '\r':
                escaped += "\\r";
                continue;
            case '\t':
                escaped += "\\t";
                continue;
            case '\0':
                escaped += "\\0";
                continue;
            default:
                break;
        }
        if (c < 0x20 || c == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof(code), "\\u%04X", c);
            escaped += code;
            continue;
        }
        // U+0085, U+2028 and U+2029 end a line in the scripting language, so they cannot stand in a
        // literal either.
        const std::string_view rest = value.substr(i);
        if (rest.starts_with("\xC2\x85")) {
            escaped += "\\u0085";
            ++i;
        } else if (rest.starts_with("\xE2\x80\xA8") || rest.starts_with("\xE2\x80\xA9")) {
            escaped += rest[2] == '\xA8' ? "\\u2028" : "\\u2029";
            i += 2;
        } else {
            escaped += static_cast<char>(c);
        }
    }
    return escaped;
}

}  // namespace

ClassGenerator::ClassGenerator(const std::string& className, bool isStatic) {
    RequireIdentifier(className);
    code = (isStatic ? "public static class " : "public class ") + className + "\n{\n";
}

void ClassGenerator::Use(const std::string& libName) {
    RequireNamespace(libName);
    code.insert(0, "using " + libName + ";\n");
}

void ClassGenerator::UseEngineNamespace() {
    Use(std::string(EngineNamespace));
}

void ClassGenerator::DefineConstString(const std::string& variableName, std::string_view variableValue) {
    RequireIdentifier(variableName);
    WriteLine("public const string " + variableName + " = \"" + EscapeStringContents(variableValue) + "\";");
}

void ClassGenerator::WriteLine(std::string_view line) {
    code.append(static_cast<std::size_t>(std::max(intendNumber, 0)), '\t');
    code += line;
    code += '\n';
}

void ClassGenerator::WriteLine() {
    WriteLine({});
}

void ClassGenerator::OpenCurlyBrackets() {
    WriteLine("{");
    ++intendNumber;
}

void ClassGenerator::CloseCurlyBrackets() {
    --intendNumber;
    WriteLine("}");
}

std::string ClassGenerator::CloseClass() const {
    return code + "\n}\n";
}

}  // namespace Zelto::ZeltoLib::Editor
