/*
 * Builds the errors' messages and passes them to the standard exception bases, whose what()
 * returns them.
 */
#include "ecs/errors.h"

namespace Zelto::Ecs {

// The base is initialised before the members, so the message must use the parameters, not the
// fields of the same names. Index 8 with capacity 8 is already outside.
IndexOutOfRangeError::IndexOutOfRangeError(int index, int capacity)
    : std::out_of_range("index " + std::to_string(index) + " is outside the capacity " +
                        std::to_string(capacity)),
      index(index),
      capacity(capacity) {}

MissingKeyError::MissingKeyError(const std::string& what) : std::out_of_range(what) {}

DuplicateKeyError::DuplicateKeyError(const std::string& what) : std::invalid_argument(what) {}

ArgumentNullError::ArgumentNullError(const std::string& parameter)
    : std::invalid_argument("argument \"" + parameter + "\" is missing"), parameter(parameter) {}

NullReferenceError::NullReferenceError(const std::string& what) : std::logic_error(what) {}

InvalidCastError::InvalidCastError(const std::string& what) : std::logic_error(what) {}

}  // namespace Zelto::Ecs
