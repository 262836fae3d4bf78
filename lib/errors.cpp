/*
 * Builds the messages of the library's two exceptions: one passes its text through unchanged, the
 * other quotes the rejected name inside a fixed explanation and also keeps it bare.
 */
#include "lib/errors.h"

namespace ZeltoLib {

SaveDataError::SaveDataError(const std::string& message) : std::runtime_error(message) {}

InvalidIdentifierError::InvalidIdentifierError(const std::string& identifier)
    : std::invalid_argument("\"" + identifier +
                            "\" is not an identifier: ASCII letters, digits and underscores, not starting "
                            "with a digit, and not a keyword"),
      identifier(identifier) {}

}  // namespace ZeltoLib
