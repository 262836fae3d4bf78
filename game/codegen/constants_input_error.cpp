/*
 * Builds the message as file, entry and reason joined by colons, leaving out an empty entry.
 */
#include "game/codegen/constants_input_error.h"

namespace ZeltoGame::Codegen {

ConstantsInputError::ConstantsInputError(const std::string& file, const std::string& entry,
                                         const std::string& reason)
    : std::runtime_error(file + (entry.empty() ? "" : ": " + entry) + ": " + reason) {}

}  // namespace ZeltoGame::Codegen
