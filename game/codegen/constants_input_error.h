#pragma once

#include <stdexcept>
#include <string>

namespace ZeltoGame::Codegen {

/// A table file the constants generator cannot turn into source: not JSON, a missing or unknown
/// member, a value of the wrong kind, a name that cannot become an identifier, a name twice. The
/// message names the file and the entry ("game/shared/constants_tables.json: physicsLayers[3]: ...").
class ConstantsInputError : public std::runtime_error {
  public:
    ConstantsInputError(const std::string& file, const std::string& entry, const std::string& reason);
};

}  // namespace ZeltoGame::Codegen
