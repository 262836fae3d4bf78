// Writes the game's name tables (AnimationConstants, PhysicsLayers, Tags) from their table file:
//   generate_game_constants <table file> <output directory> [<name of the table file in the headers>]
#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "game/codegen/constants_generator.h"
#include "game/codegen/constants_input_error.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

// Exit code 2 means a wrong argument count; 1 means the table could not be read or turned into
// headers, or a header could not be written.
int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: generate_game_constants <table file> <output directory> [<table file's name>]\n";
        return 2;
    }
    const std::filesystem::path input = argv[1];
    const std::filesystem::path output = argv[2];
    const std::string inputName = argc == 4 ? argv[3] : input.generic_string();
    std::string text;
    try {
        text = Engine::Files::ReadAllText(input);
    } catch (const Engine::FileError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    try {
        // Generate returns all headers before the first file is opened, so an invalid table leaves
        // the output directory untouched.
        for (const ZeltoGame::Codegen::GeneratedHeader& header :
             ZeltoGame::Codegen::ConstantsGenerator::Generate(text, inputName)) {
            const std::filesystem::path path = output / header.fileName;
            // Binary mode keeps line ends as generated on every platform, which a byte comparison
            // with checked-in headers needs.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << header.text;
            // Flushing brings out write errors still hidden in the buffer; a failed open shows
            // here too, because the stream stays failed.
            if (!out.flush()) {
                std::cerr << path.string() << ": cannot be written\n";
                return 1;
            }
        }
    } catch (const ZeltoGame::Codegen::ConstantsInputError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
