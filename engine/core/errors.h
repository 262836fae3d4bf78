#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

/// The errors of the engine's core services: a file operation that failed, a JSON text that is not
/// what its reader expects.
namespace Engine {

/// A file operation that failed; `path` names the file and `reason` says why (the system's own words
/// where there are any). `code` is the system's error where a caller may act on it (a full disk, for
/// the writes), else empty.
class FileError : public std::runtime_error {
  public:
    FileError(const std::filesystem::path& path, const std::string& reason, std::error_code code = {});
    std::filesystem::path path;
    std::string reason;
    std::error_code code;
};

/// A JSON text that cannot be read: a syntax error (with its 1-based `line` and `column`) or a value
/// that does not fit what the reader expects (with the `keyPath` of the value, such as
/// "objects[2].speed"; empty for the root). `source` names the text: a file name or a label.
class JsonError : public std::runtime_error {
  public:
    /// A syntax error at a position of the text.
    JsonError(const std::string& source, int line, int column, const std::string& reason);
    /// A value at `keyPath` that does not fit (empty for the root, or for an error without a place);
    /// line and column are 0.
    JsonError(const std::string& source, const std::string& keyPath, const std::string& reason);
    std::string source;
    int line = 0;
    int column = 0;
    std::string keyPath;
    std::string reason;
};

}  // namespace Engine
