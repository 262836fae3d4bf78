/*
 * Builds the text that what() returns and keeps its parts as separate members, so callers can use
 * them without parsing it.
 */
#include "engine/core/errors.h"

namespace Engine {
namespace {

// With source "a.json", key path "objects[2].speed" and reason "bad", this gives "a.json:
// objects[2].speed: bad"; an empty key path gives "a.json: bad".
std::string PathMessage(const std::string& source, const std::string& keyPath, const std::string& reason) {
    return source + ": " + (keyPath.empty() ? reason : keyPath + ": " + reason);
}

}  // namespace

// In these initialisers `path` and `reason` mean the parameters, which hide the members, so the
// base can use them before any member exists.
FileError::FileError(const std::filesystem::path& path, const std::string& reason, std::error_code code)
    : std::runtime_error(path.string() + ": " + reason), path(path), reason(reason), code(code) {}

JsonError::JsonError(const std::string& source, int line, int column, const std::string& reason)
    : std::runtime_error(source + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + reason),
      source(source),
      line(line),
      column(column),
      reason(reason) {}

JsonError::JsonError(const std::string& source, const std::string& keyPath, const std::string& reason)
    : std::runtime_error(PathMessage(source, keyPath, reason)),
      source(source),
      keyPath(keyPath),
      reason(reason) {}

}  // namespace Engine
