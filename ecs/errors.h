#pragma once

#include <stdexcept>
#include <string>

/// The errors the entity-component-system raises. Nothing inside the ECS catches them; they mark a
/// broken precondition of the caller that the storage underneath happens to detect.
namespace Zelto::Ecs {

/// An array index below 0 or at or past the storage's capacity (not its count).
class IndexOutOfRangeError : public std::out_of_range {
  public:
    IndexOutOfRangeError(int index, int capacity);
    int index;
    int capacity;
};

/// A lookup of a key that a map does not hold.
class MissingKeyError : public std::out_of_range {
  public:
    explicit MissingKeyError(const std::string& what);
};

/// A second entry under a key that a map already holds.
class DuplicateKeyError : public std::invalid_argument {
  public:
    explicit DuplicateKeyError(const std::string& what);
};

/// A required argument that is missing; `parameter` names it.
class ArgumentNullError : public std::invalid_argument {
  public:
    explicit ArgumentNullError(const std::string& parameter);
    std::string parameter;
};

/// A type-erased value that holds nothing where a value is required.
class NullReferenceError : public std::logic_error {
  public:
    explicit NullReferenceError(const std::string& what);
};

/// A type-erased value that holds another type than the one required.
class InvalidCastError : public std::logic_error {
  public:
    explicit InvalidCastError(const std::string& what);
};

}  // namespace Zelto::Ecs
