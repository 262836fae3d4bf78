#pragma once

#include <stdexcept>
#include <string>

/// The errors of the utility library: a save file that cannot be read back, and a name that cannot
/// stand as an identifier in generated source.
namespace ZeltoLib {

/// A save file (or save text) that is not what the store writes: a broken record stream, a length
/// past the end, JSON of another form, keys missing or repeated. The message names the source and
/// what is wrong.
class SaveDataError : public std::runtime_error {
  public:
    explicit SaveDataError(const std::string& message);
};

/// A name given to the class generator that is not an identifier; `identifier` is the name.
class InvalidIdentifierError : public std::invalid_argument {
  public:
    explicit InvalidIdentifierError(const std::string& identifier);
    std::string identifier;
};

}  // namespace ZeltoLib
