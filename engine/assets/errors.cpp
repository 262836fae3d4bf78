/*
 * Composes exception messages at construction; the errors made of several parts also keep each
 * part as a field, so a handler need not parse the text.
 */
#include "engine/assets/errors.h"

#include <array>

namespace Engine {
namespace {

std::string Joined(const std::array<const std::string*, 4>& parts) {
    std::string text;
    for (const std::string* part : parts) {
        if (!part->empty()) {
            text += text.empty() ? *part : ": " + *part;
        }
    }
    return text;
}

}  // namespace

// The base is initialised before the members, so Joined reads the parameters before they are moved
// from. With an empty path and field the message is "file: reason".
SceneFileError::SceneFileError(std::string file, std::string objectPath, std::string field,
                               std::string reason)
    : std::runtime_error(Joined({&file, &objectPath, &field, &reason})),
      file(std::move(file)),
      objectPath(std::move(objectPath)),
      field(std::move(field)),
      reason(std::move(reason)) {}

RegistrationError::RegistrationError(const std::string& message) : std::logic_error(message) {}

ContentError::ContentError(std::string field, std::string reason)
    : std::runtime_error(field.empty() ? reason : field + ": " + reason),
      field(std::move(field)),
      reason(std::move(reason)) {}

}  // namespace Engine
