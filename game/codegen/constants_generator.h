#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ZeltoGame::Codegen {

/// One header the generator writes.
struct GeneratedHeader {
    /// The file name, relative to the directory the headers go to ("animation_constants.h").
    std::string fileName;
    std::string text;
};

/// Writes the game's name tables from their table file (game/shared/constants_tables.json), with the
/// utility library's ClassGenerator: `AnimationConstants` (state and parameter hashes by
/// Engine::NameHash, the state names, and the Play / IsPlaying / parameter operations of every
/// controller's states), `PhysicsLayers` (the layer names and their numbers, looked up in the layer
/// settings in force) and `Tags` (tag names). Each is a namespace in the global namespace, in a header
/// of its own. The generated headers are checked in; a test keeps them equal to what this writes.
///
/// The table file holds `animationConstants` {`controllers`: [{`prefix`, `states`: [{`name`,
/// `layer`}]}], `parameters`: [{`controller`, `name`, `type`: Float, Int, Bool or Trigger}]},
/// `physicsLayers` (names) and `tags` (names). A name becomes an identifier once its blanks are
/// dropped ("New State" gives `NewStateState`).
class ConstantsGenerator {
  public:
    ConstantsGenerator() = delete;

    /// The three headers, in the order above. `inputName` is how the generated text and the errors
    /// name the table file. ConstantsInputError when the text is not a valid table file; nothing is
    /// returned then.
    [[nodiscard]] static std::vector<GeneratedHeader> Generate(std::string_view inputText,
                                                               std::string_view inputName);
};

}  // namespace ZeltoGame::Codegen
