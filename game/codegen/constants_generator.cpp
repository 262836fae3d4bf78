/*
 * Turns a JSON table into the text of three C++ headers: animation constants, physics layers and
 * tags. Generate reads and checks the whole table first, through TableReader, and only then lets
 * one function per header write its text, so the writers work on plain structs whose names were
 * already checked. Each header has its own Declared, which finds identifiers that would clash. A
 * problem at either stage is thrown as a ConstantsInputError naming the table's entry, so the
 * caller gets all three headers or none. The texts are returned, not saved.
 */
#include "game/codegen/constants_generator.h"

#include "game/codegen/constants_input_error.h"
#include "lib/codegen/class_generator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string>
#include <utility>

namespace ZeltoGame::Codegen {
namespace {

using Json = nlohmann::json;
using Zelto::ZeltoLib::Editor::ClassGenerator;

// The kind decides which setters a parameter gets, and its word ends the name of the parameter's
// hash constant.
enum class ParameterType { Float, Int, Bool, Trigger };

// The name keeps its blanks, because the hash is taken of the exact text; they are dropped only
// where an identifier is built.
struct State {
    std::string name;
    // From 0 to 255, checked by ReadController.
    int layer;
};

// The prefix starts the name of every function written for the controller's states. Once read,
// there is at least one state.
struct Controller {
    std::string prefix;
    std::vector<State> states;
};

// One entry per controller and parameter, so the same name may come up again under another
// controller.
struct Parameter {
    std::string controller;
    std::string name;
    ParameterType type;
};

// The lists keep the file's order. The writers depend on it twice: it is the order of the output,
// and an index here is the index reported in an error.
struct Tables {
    std::vector<Controller> controllers;
    std::vector<Parameter> parameters;
    std::vector<std::string> layers;
    std::vector<std::string> tags;
};

// Serves both directions: ReadParameter finds the kind by its word, TypeWord the word by its kind.
// A new kind needs a row here and a case in WriteParameterOperations.
constexpr std::array<std::pair<std::string_view, ParameterType>, 4> ParameterTypes{{
    {"Float", ParameterType::Float},
    {"Int", ParameterType::Int},
    {"Bool", ParameterType::Bool},
    {"Trigger", ParameterType::Trigger},
}};

std::string_view TypeWord(ParameterType type) {
    for (const auto& [word, value] : ParameterTypes) {
        if (value == type) {
            return word;
        }
    }
    // Not reached while each enumerator has a row in the table.
    return {};
}

// Plain ASCII ranges keep the answer independent of the locale. The emptiness test comes first
// because front() needs a character. "_2Idle" passes, "2Idle" does not.
bool IsIdentifier(std::string_view name) {
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    return !name.empty() && letter(name.front()) &&
           std::all_of(name.begin(), name.end(), [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

/// The name as an identifier: its blanks dropped.
std::string WithoutBlanks(std::string_view name) {
    std::string id(name);
    // "Run Fast" becomes "RunFast". Different names can therefore end up as one identifier, which
    // Declared reports.
    std::erase(id, ' ');
    return id;
}

/// Reads the table file, naming the entry of every problem.
class TableReader {
  public:
    // The name only labels errors; the text itself is handed to Read.
    explicit TableReader(std::string file) : file_(std::move(file)) {}

    Tables Read(std::string_view text) const {
        Json root;
        try {
            root = Json::parse(text);
        } catch (const Json::parse_error& error) {
            // Turns the JSON library's exception into the one error type callers handle. The entry
            // is empty because no entry can be named before the text parses.
            throw ConstantsInputError(file_, "", error.what());
        }
        // Each object's members are checked before at() is used on it, so a missing one is
        // reported with its entry instead of as an exception of the library.
        RequireMembers(root, "", {"animationConstants", "physicsLayers", "tags"});
        Tables tables;
        const Json& animation = root.at("animationConstants");
        RequireMembers(animation, "animationConstants", {"controllers", "parameters"});
        const std::string controllersEntry = "animationConstants.controllers";
        const Json& controllers = Array(animation.at("controllers"), controllersEntry);
        for (std::size_t i = 0; i < controllers.size(); ++i) {
            tables.controllers.push_back(ReadController(controllers[i], Item(controllersEntry, i)));
        }
        const std::string parametersEntry = "animationConstants.parameters";
        const Json& parameters = Array(animation.at("parameters"), parametersEntry);
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            tables.parameters.push_back(ReadParameter(parameters[i], Item(parametersEntry, i)));
        }
        tables.layers = Names(root.at("physicsLayers"), "physicsLayers");
        tables.tags = Names(root.at("tags"), "tags");
        return tables;
    }

    // Public because Declared reports through it as well. Being noreturn, it lets the code after a
    // check rely on what was checked.
    [[noreturn]] void Fail(const std::string& entry, const std::string& reason) const {
        throw ConstantsInputError(file_, entry, reason);
    }

  private:
    // Item("tags", 2) gives "tags[2]"; indices count from zero, as in the vectors.
    static std::string Item(const std::string& entry, std::size_t index) {
        return entry + "[" + std::to_string(index) + "]";
    }

    /// An object with exactly these members.
    void RequireMembers(const Json& value, const std::string& entry,
                        std::initializer_list<const char*> members) const {
        if (!value.is_object()) {
            Fail(entry, "expected an object");
        }
        // Missing members are looked for before unknown ones, so a misspelled "prefx" is reported
        // as a missing "prefix".
        for (const char* member : members) {
            if (!value.contains(member)) {
                Fail(entry, std::string("missing member \"") + member + "\"");
            }
        }
        // Rejecting extra members keeps a stray or misspelled entry from being silently ignored.
        for (const auto& item : value.items()) {
            const std::string& key = item.key();
            if (std::none_of(members.begin(), members.end(), [&key](const char* m) { return key == m; })) {
                Fail(entry, "unknown member \"" + key + "\"");
            }
        }
    }

    const Json& Array(const Json& value, const std::string& entry) const {
        if (!value.is_array()) {
            Fail(entry, "expected an array");
        }
        // Hands back the argument itself, so the reference lasts only as long as the document it
        // points into.
        return value;
    }

    /// A name that goes into the source as a string and, without its blanks, as an identifier.
    std::string Name(const Json& value, const std::string& entry) const {
        if (!value.is_string()) {
            Fail(entry, "expected a string");
        }
        const auto& name = value.get_ref<const std::string&>();
        // The name is pasted unescaped between quotes in the generated source, so a quote or
        // backslash would break the literal. Bytes beyond ASCII fail the range test whether char
        // is signed (negative) or unsigned (above '~').
        if (!std::all_of(name.begin(), name.end(), [](char c) { return c >= ' ' && c <= '~'; }) ||
            name.find_first_of("\"\\") != std::string::npos) {
            Fail(entry,
                 "\"" + name + "\" holds a character other than printable ASCII, quotes and backslashes");
        }
        // "Level 2" passes as Level2; "2 Hands" fails because of the leading digit, and a name
        // that is empty or all blanks fails because nothing is left.
        if (!IsIdentifier(WithoutBlanks(name))) {
            Fail(entry, "\"" + name + "\" does not make an identifier");
        }
        return name;
    }

    // An empty list is accepted here, unlike a controller's states.
    std::vector<std::string> Names(const Json& value, const std::string& entry) const {
        std::vector<std::string> names;
        const Json& array = Array(value, entry);
        for (std::size_t i = 0; i < array.size(); ++i) {
            names.push_back(Name(array[i], Item(entry, i)));
        }
        return names;
    }

    Controller ReadController(const Json& value, const std::string& entry) const {
        RequireMembers(value, entry, {"prefix", "states"});
        Controller controller{Name(value.at("prefix"), entry + ".prefix"), {}};
        const std::string statesEntry = entry + ".states";
        const Json& states = Array(value.at("states"), statesEntry);
        if (states.empty()) {
            Fail(statesEntry, "a controller lists at least one state");
        }
        for (std::size_t i = 0; i < states.size(); ++i) {
            const std::string stateEntry = Item(statesEntry, i);
            RequireMembers(states[i], stateEntry, {"name", "layer"});
            const Json& layer = states[i].at("layer");
            // The type test comes first because get() throws on a string, and it also turns away
            // 1.0. The range is tested as long long so that a large number is not narrowed into
            // it: 4294967296 could become 0 as an int.
            if (!layer.is_number_integer() || layer.get<long long>() < 0 || layer.get<long long>() > 255) {
                Fail(stateEntry + ".layer", "expected a layer number from 0 to 255");
            }
            controller.states.push_back({Name(states[i].at("name"), stateEntry + ".name"), layer.get<int>()});
        }
        return controller;
    }

    Parameter ReadParameter(const Json& value, const std::string& entry) const {
        RequireMembers(value, entry, {"controller", "name", "type"});
        const Json& type = value.at("type");
        // The match is exact, so "float" is rejected. A value that is not a string equals none of
        // the words and gets the same message.
        const auto known = std::find_if(ParameterTypes.begin(), ParameterTypes.end(),
                                        [&type](const auto& t) { return type == t.first; });
        if (known == ParameterTypes.end()) {
            Fail(entry + ".type", "expected Float, Int, Bool or Trigger");
        }
        // Braces evaluate in order, so after the type the controller's name is checked, then the
        // parameter's.
        return {Name(value.at("controller"), entry + ".controller"), Name(value.at("name"), entry + ".name"),
                known->second};
    }

    std::string file_;
};

/// The texts joined.
template <class... Parts>
std::string Cat(const Parts&... parts) {
    // The fold appends from left to right. Integers must go through std::to_string first, since +=
    // would append one as a single character.
    std::string text;
    (text += ... += parts);
    return text;
}

/// Everything one generated namespace declares, so that a name the tables would give twice is
/// reported instead of failing to compile.
class Declared {
  public:
    // Keeps a reference to the reader, which has to outlive this object; Generate's local one
    // does.
    Declared(const TableReader& reader, std::string table) : reader_(reader), table_(std::move(table)) {}

    /// `key` is the identifier with its parameter list, so overloads are told apart.
    void Add(const std::string& key, const std::string& entry) {
        // States "Run Fast" and "RunFast" both ask for RunFastState; the second insert fails, and
        // the error names the second entry.
        if (!keys_.insert(key).second) {
            reader_.Fail(entry, Cat(table_, " would declare ", key, " twice"));
        }
    }

  private:
    // Used only to report a clash under the right file name.
    const TableReader& reader_;
    std::string table_;
    std::set<std::string> keys_;
};

/// A header holding the namespace `table`, its body written by `body`.
GeneratedHeader Header(const std::string& fileName, const std::string& table, std::string_view summary,
                       std::string_view inputName, std::initializer_list<std::string_view> includes,
                       const std::function<void(ClassGenerator&)>& body) {
    ClassGenerator generator(table, true);
    // The generator opens the class the scripting syntax's way; in C++ a table of constants is a
    // namespace, so the text starts with the header's prologue and the namespace instead.
    std::string prologue =
        Cat("// Generated from ", inputName,
            " by generate_game_constants (docs/game.md):\n"
            "// change the table file and run the generator rather than editing this file.\n"
            "// clang-format off\n"
            "#pragma once\n\n");
    // Turns false at the first include in angle brackets, so at most one blank line is added. When
    // the list starts with such an include, as for the tags, none is added, because the prologue
    // already ends with one.
    bool ours = true;
    for (const std::string_view include : includes) {
        // Ours first, then the standard library's, a blank line between.
        if (ours && include.starts_with('<')) {
            ours = false;
            if (include != *includes.begin()) {
                prologue += "\n";
            }
        }
        prologue += Cat("#include ", include, "\n");
    }
    // Replaces whatever text the generator began with, so it must come before the body is written.
    // The brace opened here is left for CloseClass to end.
    generator.code = Cat(prologue, "\n/// ", summary, "\nnamespace ", table, "\n{\n");
    // Runs before Header returns, which is why the callers' lambdas may capture their locals by
    // reference.
    body(generator);
    return {fileName, generator.CloseClass()};
}

/// An inline function of one statement.
void Function(ClassGenerator& generator, const std::string& signature, const std::string& statement) {
    // Being inline, the function can be defined in a header that several source files include.
    generator.WriteLine(Cat("inline ", signature));
    generator.OpenCurlyBrackets();
    generator.WriteLine(statement);
    generator.CloseCurlyBrackets();
}

// Must spell the path as TableReader does, so that a clash and a bad value are reported alike:
// StateEntry(1, 0) gives "animationConstants.controllers[1].states[0]".
std::string StateEntry(std::size_t controller, std::size_t state) {
    return Cat("animationConstants.controllers[", std::to_string(controller), "].states[",
               std::to_string(state), "]");
}

// Matches the path ReadParameter is given for the same index.
std::string ParameterEntry(std::size_t parameter) {
    return Cat("animationConstants.parameters[", std::to_string(parameter), "]");
}

/// One hash and one name per distinct state name, in the order of first appearance, then one hash per
/// distinct parameter.
void WriteHashes(ClassGenerator& generator, const Tables& tables, Declared& declared) {
    std::set<std::string> states;
    for (std::size_t c = 0; c < tables.controllers.size(); ++c) {
        for (std::size_t s = 0; s < tables.controllers[c].states.size(); ++s) {
            const std::string& name = tables.controllers[c].states[s].name;
            // Controllers may share a state name, and then share its constants. The set holds
            // names with their blanks, so only exact repeats are skipped; different names that
            // collapse into one identifier go on to Declared.
            if (!states.insert(name).second) {
                continue;
            }
            // "Run Fast" gives RunFastState, the hash of the text with its blank, and
            // RunFastStateName, the text itself.
            const std::string field = Cat(WithoutBlanks(name), "State");
            declared.Add(field, Cat(StateEntry(c, s), ".name"));
            declared.Add(Cat(field, "Name"), Cat(StateEntry(c, s), ".name"));
            generator.WriteLine(
                Cat("inline constexpr std::int32_t ", field, " = Engine::NameHash(\"", name, "\");"));
            generator.WriteLine(Cat("inline constexpr std::string_view ", field, "Name = \"", name, "\";"));
        }
    }
    generator.WriteLine();
    std::set<std::string> parameters;
    for (std::size_t p = 0; p < tables.parameters.size(); ++p) {
        const Parameter& parameter = tables.parameters[p];
        const std::string field = Cat(parameter.name, TypeWord(parameter.type));
        // A repeated name of the same kind shares one constant. The kind is part of the key: Speed
        // as Float and as Int gives SpeedFloat and SpeedInt, both with the hash of "Speed".
        if (parameters.insert(field).second) {
            declared.Add(field, ParameterEntry(p));
            generator.WriteLine(Cat("inline constexpr std::int32_t ", field, " = Engine::NameHash(\"",
                                    parameter.name, "\");"));
        }
    }
}

/// Play, Play from a normalized time and IsPlaying for each state of each controller.
void WriteStateOperations(ClassGenerator& generator, const Tables& tables, Declared& declared) {
    for (std::size_t c = 0; c < tables.controllers.size(); ++c) {
        const Controller& controller = tables.controllers[c];
        for (std::size_t s = 0; s < controller.states.size(); ++s) {
            const State& state = controller.states[s];
            const std::string id = WithoutBlanks(state.name);
            const std::string layer = std::to_string(state.layer);
            // Prefix "Hero" with state "Run Fast" on layer 1 gives Hero_Play_RunFast_1. The layer
            // in the name keeps one state on two layers apart; the same state listed twice on one
            // layer is reported as a clash.
            const std::string play = Cat(controller.prefix, "_Play_", id, "_", layer);
            const std::string isPlaying = Cat(controller.prefix, "_IsPlaying_", id, "_", layer);
            declared.Add(Cat(play, "(Animator)"), StateEntry(c, s));
            declared.Add(Cat(play, "(Animator,float)"), StateEntry(c, s));
            declared.Add(Cat(isPlaying, "(Animator)"), StateEntry(c, s));
            generator.WriteLine();
            Function(generator, Cat("void ", play, "(Engine::Animator& animator)"),
                     Cat("animator.Play(", id, "State, ", layer, ");"));
            Function(generator, Cat("void ", play, "(Engine::Animator& animator, float normalizedTime)"),
                     Cat("animator.Play(", id, "State, ", layer, ", normalizedTime);"));
            // Compares by the name constant, while the Play functions pass the hash; WriteHashes
            // supplies both.
            Function(generator, Cat("bool ", isPlaying, "(const Engine::Animator& animator)"),
                     Cat("return animator.currentStateInfo(", layer, ").IsName(", id, "StateName);"));
        }
    }
}

/// The setters of each parameter: one per kind, two for a trigger.
void WriteParameterOperations(ClassGenerator& generator, const Tables& tables, Declared& declared) {
    // The word goes into the generated function's name and the call is the Animator method it
    // uses; the two differ only for Int. The views point at string literals, so copying an
    // Operation is fine.
    struct Operation {
        std::string_view word;
        /// The value's parameter, "" for none.
        std::string_view value;
        std::string_view call;
    };
    for (std::size_t p = 0; p < tables.parameters.size(); ++p) {
        const Parameter& parameter = tables.parameters[p];
        const std::string field = Cat(parameter.name, TypeWord(parameter.type));
        std::vector<Operation> operations;
        switch (parameter.type) {
            case ParameterType::Float:
                operations = {{"SetFloat", "float", "SetFloat"}};
                break;
            // The parameter list keeps this apart from a trigger's setter of the same name:
            // "(Animator,int)" against "(Animator)".
            case ParameterType::Int:
                // Integer setters have always been named SetTrigger in these tables; code calls them
                // by that name.
                operations = {{"SetTrigger", "int", "SetInteger"}};
                break;
            case ParameterType::Bool:
                operations = {{"SetBool", "bool", "SetBool"}};
                break;
            case ParameterType::Trigger:
                operations = {{"SetTrigger", "", "SetTrigger"}, {"ResetTrigger", "", "ResetTrigger"}};
                break;
        }
        generator.WriteLine();
        for (const Operation& operation : operations) {
            const std::string name = Cat(parameter.controller, "_", operation.word, "_", parameter.name);
            const bool takesValue = !operation.value.empty();
            // A Float "Speed" of "Hero" gives the key Hero_SetFloat_Speed(Animator,float) and the
            // statement animator.SetFloat(SpeedFloat, value). A trigger has no value, so the comma
            // and the second parameter drop out.
            declared.Add(Cat(name, "(Animator", takesValue ? "," : "", operation.value, ")"),
                         ParameterEntry(p));
            Function(generator,
                     Cat("void ", name, "(Engine::Animator& animator", takesValue ? ", " : "",
                         operation.value, takesValue ? " value)" : ")"),
                     Cat("animator.", operation.call, "(", field, takesValue ? ", value" : "", ");"));
        }
    }
}

GeneratedHeader AnimationConstants(const Tables& tables, const TableReader& reader,
                                   std::string_view inputName) {
    // Shared by the three writers, so a clash between their names is found too.
    Declared declared(reader, "AnimationConstants");
    return Header("animation_constants.h", "AnimationConstants",
                  "Animator states and parameters of the game's controllers: their hashes and names, and "
                  "operations per controller state.",
                  inputName,
                  {"\"engine/anim/animator.h\"", "\"engine/anim/name_hash.h\"", "<cstdint>", "<string_view>"},
                  [&](ClassGenerator& generator) {
                      // The hashes come first because the functions written after them use those
                      // constants, which C++ needs declared beforehand.
                      WriteHashes(generator, tables, declared);
                      WriteStateOperations(generator, tables, declared);
                      WriteParameterOperations(generator, tables, declared);
                  });
}

GeneratedHeader PhysicsLayers(const Tables& tables, const TableReader& reader, std::string_view inputName) {
    Declared declared(reader, "PhysicsLayers");
    // Claims the two names the header declares for itself, so a layer called "detail" is reported
    // as a clash.
    declared.Add("detail", "physicsLayers");
    declared.Add("ResetForTests", "physicsLayers");
    return Header(
        "physics_layers.h", "PhysicsLayers",
        "The physics layers by name, and their numbers (-1 for a name no layer has), looked up in the layer "
        "settings when the table is first used and fixed from then on.",
        inputName, {"\"engine/physics/physics.h\"", "<optional>", "<string_view>"},
        [&](ClassGenerator& generator) {
            for (std::size_t i = 0; i < tables.layers.size(); ++i) {
                const std::string id = WithoutBlanks(tables.layers[i]);
                const std::string entry = Cat("physicsLayers[", std::to_string(i), "]");
                declared.Add(id, entry);
                // The number's function takes a second identifier, entered without a parameter
                // list because a function and a constant cannot share a name. Layers "Water" and
                // "WaterLayer" therefore clash.
                declared.Add(Cat(id, "Layer"), entry);
                generator.WriteLine(
                    Cat("inline constexpr std::string_view ", id, " = \"", tables.layers[i], "\";"));
            }
            generator.WriteLine();
            generator.WriteLine("namespace detail");
            generator.OpenCurlyBrackets();
            generator.WriteLine("/// Every number, looked up when the record is made.");
            generator.WriteLine("struct Numbers");
            generator.OpenCurlyBrackets();
            for (const std::string& layer : tables.layers) {
                const std::string id = WithoutBlanks(layer);
                // The initializer passes the name constant written above, so making one Numbers
                // looks up every layer.
                generator.WriteLine(Cat("int ", id, "Layer = Engine::Physics::NameToLayer(", id, ");"));
            }
            // A struct ends with a semicolon, so its brace is written by hand, and the indentation
            // is stepped back by hand first.
            generator.intendNumber -= 1;
            generator.WriteLine("};");
            generator.WriteLine();
            // A static local in an inline function is one object for the whole program, so Get and
            // ResetForTests work on the same record from any source file.
            generator.WriteLine("inline std::optional<Numbers>& Fixed()");
            generator.OpenCurlyBrackets();
            generator.WriteLine("static std::optional<Numbers> numbers;");
            generator.WriteLine("return numbers;");
            generator.CloseCurlyBrackets();
            generator.WriteLine();
            generator.WriteLine("inline const Numbers& Get()");
            generator.OpenCurlyBrackets();
            generator.WriteLine("std::optional<Numbers>& numbers = Fixed();");
            generator.WriteLine("if (!numbers)");
            generator.OpenCurlyBrackets();
            // The lookups wait for the first use instead of running at program start; later calls
            // find the record filled.
            generator.WriteLine("numbers.emplace();");
            generator.CloseCurlyBrackets();
            generator.WriteLine("return *numbers;");
            generator.CloseCurlyBrackets();
            // Ends the detail namespace; the brace before it ended Get.
            generator.CloseCurlyBrackets();
            // A second loop, since these functions call detail::Get and must follow it.
            for (const std::string& layer : tables.layers) {
                const std::string id = WithoutBlanks(layer);
                generator.WriteLine();
                Function(generator, Cat("int ", id, "Layer()"), Cat("return detail::Get().", id, "Layer;"));
            }
            generator.WriteLine();
            generator.WriteLine(
                "/// Forgets the numbers: the next use looks them up again (tests that change the layer "
                "settings).");
            // Emptying the optional is enough: the next Get finds no record and makes a new one.
            Function(generator, "void ResetForTests()", "detail::Fixed().reset();");
        });
}

GeneratedHeader Tags(const Tables& tables, const TableReader& reader, std::string_view inputName) {
    Declared declared(reader, "Tags");
    return Header("tags.h", "Tags", "The object tags by name.", inputName, {"<string_view>"},
                  [&](ClassGenerator& generator) {
                      for (std::size_t i = 0; i < tables.tags.size(); ++i) {
                          const std::string id = WithoutBlanks(tables.tags[i]);
                          // A tag "Main Camera" is declared as MainCamera, with the blank kept in
                          // its text.
                          declared.Add(id, Cat("tags[", std::to_string(i), "]"));
                          generator.WriteLine(
                              Cat("inline constexpr std::string_view ", id, " = \"", tables.tags[i], "\";"));
                      }
                  });
}

}  // namespace

std::vector<GeneratedHeader> ConstantsGenerator::Generate(std::string_view inputText,
                                                          std::string_view inputName) {
    // A named local, because each Declared made below refers back to it.
    const TableReader reader{std::string(inputName)};
    const Tables tables = reader.Read(inputText);
    // The clash checks are separate per header, so a tag and a layer may share a name: each sits
    // in its own namespace.
    return {AnimationConstants(tables, reader, inputName), PhysicsLayers(tables, reader, inputName),
            Tags(tables, reader, inputName)};
}

}  // namespace ZeltoGame::Codegen
