#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Zelto::ZeltoLib::Editor {

/// Builds, line by line, the source text of a class of string constants in the engine's scripting
/// syntax ("public static class Tags", "public const string Player = \"Player\";"), with using lines,
/// tab indentation and braces. Names that become identifiers (the class, the constants, the used
/// namespaces) must be identifiers, or InvalidIdentifierError is thrown and nothing is written; constant
/// values are escaped as string literal contents. WriteLine writes its text as it is.
class ClassGenerator {
  public:
    /// The engine namespace that UseEngineNamespace adds.
    static constexpr std::string_view EngineNamespace = "Engine";

    /// Starts `code` with the class header line and its opening brace; indentation 1.
    ClassGenerator(const std::string& className, bool isStatic);

    /// Puts "using " + libName + ";" above everything so far: the last one added comes out on top.
    /// `libName` is a namespace, identifiers joined by dots.
    void Use(const std::string& libName);
    void UseEngineNamespace();

    /// "public const string " + variableName + " = \"" + the escaped value + "\";".
    void DefineConstString(const std::string& variableName, std::string_view variableValue);

    /// `intendNumber` tabs, the line, a newline.
    void WriteLine(std::string_view line);
    /// `intendNumber` tabs and a newline.
    void WriteLine();

    /// A line "{", then one level deeper.
    void OpenCurlyBrackets();
    /// One level less, then a line "}"; below level 0 no tabs are written.
    void CloseCurlyBrackets();

    /// The finished text: `code` + "\n}\n". `code` stays as it is, so a second call gives the same text.
    [[nodiscard]] std::string CloseClass() const;

    /// Everything generated so far.
    std::string code;
    /// The current indentation, in tabs.
    std::int32_t intendNumber = 1;
};

}  // namespace Zelto::ZeltoLib::Editor
