/*
 * Checks the C# source text that the generator builds up, partly against strings written out here
 * and partly against fixture files. The constructor writes the class header and opens its brace,
 * later calls append at the current indent level, and Use puts its line in front of everything.
 * CloseClass returns the text with the final brace added and does not store it. Names are checked
 * as identifiers, while values are escaped.
 */
#include "lib/codegen/class_generator.h"

#include "lib/errors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace Zelto::ZeltoLib::Editor {
namespace {

std::string Fixture(const char* name) {
    // Binary mode keeps line endings as they are in the file. A missing fixture reads as an empty
    // string, so the comparison fails.
    std::ifstream in(std::filesystem::path(ZELTO_FIXTURES_DIR) / "lib" / "codegen" / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ClassGenerator, WritesAClassOfOneConstant) {
    ClassGenerator generator("Tags", true);
    generator.DefineConstString("Player", "Player");
    EXPECT_EQ(generator.CloseClass(),
              "public static class Tags\n{\n\tpublic const string Player = \"Player\";\n\n}\n");
    // CloseClass leaves the code as it was.
    EXPECT_EQ(generator.CloseClass(), generator.code + "\n}\n");
    // False leaves out the word static. The header and opening brace are there before any other
    // call.
    EXPECT_EQ(ClassGenerator("Layers", false).code, "public class Layers\n{\n");
}

TEST(ClassGenerator, WritesTheTagsClassAsTheFixtureHasIt) {
    ClassGenerator generator("Tags", true);
    generator.Use("System.Collections.Generic");
    generator.UseEngineNamespace();
    for (const char* tag :
         {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"}) {
        generator.DefineConstString(tag, tag);
    }
    EXPECT_EQ(generator.CloseClass(), Fixture("tags_class.txt"));
}

TEST(ClassGenerator, IndentsNestedBlocksAndEscapesValues) {
    ClassGenerator generator("PhysicsLayers", false);
    // Name and value differ here: the name has to be an identifier, while the value may hold a
    // space.
    generator.DefineConstString("IgnoreRaycast", "Ignore Raycast");
    generator.DefineConstString("Quoted", "say \"hi\" \\ back\nslash");
    generator.WriteLine();
    generator.WriteLine("public static class Numbers");
    generator.OpenCurlyBrackets();
    // The constructor leaves the level at 1 and the nested block raises it to 2, so Zero gets two
    // tabs.
    EXPECT_EQ(generator.intendNumber, 2);
    generator.DefineConstString("Zero", "0");
    // Ends just the nested class; the outer brace comes from CloseClass.
    generator.CloseCurlyBrackets();
    EXPECT_EQ(generator.CloseClass(), Fixture("layers_class.txt"));
}

TEST(ClassGenerator, TheLastUseComesOutOnTop) {
    ClassGenerator generator("C", true);
    generator.Use("A");
    // Placed at the very start of the text, so B lands above A, which was added earlier.
    generator.Use("B");
    EXPECT_EQ(generator.code, "using B;\nusing A;\npublic static class C\n{\n");
}

TEST(ClassGenerator, ClosingBelowLevelZeroWritesNoTabs) {
    ClassGenerator generator("C", true);
    // The level drops before the brace is written: 1 becomes 0, so the brace has no tab. The
    // second call takes it to -1, which counts as no tabs instead of failing.
    generator.CloseCurlyBrackets();
    generator.CloseCurlyBrackets();
    generator.WriteLine("x");
    EXPECT_EQ(generator.intendNumber, -1);
    EXPECT_EQ(generator.code, "public static class C\n{\n}\n}\nx\n");
}

TEST(ClassGenerator, EscapesEveryCharacterThatCannotStandInALiteral) {
    ClassGenerator generator("C", true);
    // The zero character is added on its own, because a literal containing it would be cut short
    // there. C2 85, E2 80 A8 and E2 80 A9 are the UTF-8 forms of U+0085, U+2028 and U+2029, which
    // end a line in C#; C3 A9 is an ordinary letter and passes through unchanged.
    generator.DefineConstString(
        "V", std::string("a\tb\rc") + '\0' + "\x01\x7F" + "\xC2\x85\xE2\x80\xA8\xE2\x80\xA9" + "\xC3\xA9");
    EXPECT_EQ(generator.code,
              "public static class C\n{\n\tpublic const string V = "
              "\"a\\tb\\rc\\0\\u0001\\u007F\\u0085\\u2028\\u2029\xC3\xA9\";\n");
}

TEST(ClassGenerator, RefusesNamesThatAreNotIdentifiers) {
    ClassGenerator generator("C", true);
    // Kept to show that a refused call leaves no half-written text behind.
    const std::string before = generator.code;
    for (const char* name :
         {"", "Ignore Raycast", "2D", "class", "a-b", "x\";\nstatic", "\xC3\xA9t\xC3\xA9"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(generator.DefineConstString(name, "v"), ::ZeltoLib::InvalidIdentifierError);
    }
    // Use takes dotted names, but each part between dots must be an identifier, so a leading,
    // trailing or double dot is refused.
    for (const char* name : {"System.", ".System", "System..IO", "System IO", "A;B"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(generator.Use(name), ::ZeltoLib::InvalidIdentifierError);
    }
    EXPECT_THROW(ClassGenerator("static", true), ::ZeltoLib::InvalidIdentifierError);
    EXPECT_EQ(generator.code, before);
    // The generator still works after the refusals. An underscore in front and a digit further on
    // are allowed; the check is that nothing throws.
    generator.DefineConstString("_private2", "ok");
    generator.Use("System.IO");
}

}  // namespace
}  // namespace Zelto::ZeltoLib::Editor
