#pragma once

namespace Zelto {

/// Where a check stands in the source. It stands in for std::source_location, which libstdc++ 12
/// builds on a compiler intrinsic clang 14 lacks; the fuzzers are built with clang 14.
class SourceLocation {
  public:
    /// The place of the call, through the compilers' builtins as default arguments.
    [[nodiscard]] static constexpr SourceLocation Current(
        const char* fileName = __builtin_FILE(), unsigned line = __builtin_LINE(),
        const char* functionName = __builtin_FUNCTION()) noexcept {
        return SourceLocation(fileName, line, functionName);
    }

    [[nodiscard]] constexpr const char* fileName() const noexcept { return fileName_; }
    [[nodiscard]] constexpr unsigned line() const noexcept { return line_; }
    [[nodiscard]] constexpr const char* functionName() const noexcept { return functionName_; }

  private:
    constexpr SourceLocation(const char* fileName, unsigned line, const char* functionName) noexcept
        : fileName_(fileName), line_(line), functionName_(functionName) {}

    const char* fileName_;
    unsigned line_;
    const char* functionName_;
};

}  // namespace Zelto
