#pragma once

#include "base/source_location.h"

/// The one precondition check of the ECS and the engine layer. A failed check calls the installed
/// handler; the default prints the condition, the message and the place, then aborts. Tests install a
/// handler that throws, so a violated precondition can be asserted on. Checks compile to nothing in
/// release builds (NDEBUG); the condition is then not evaluated.
namespace Zelto {

/// Called with the failed condition's text, the message and where the check stands. A handler may
/// throw; if it returns, the program aborts.
using AssertHandler = void (*)(const char* condition, const char* message, const SourceLocation& where);

/// Installs `handler` (null restores the default) and returns the one it replaces.
AssertHandler SetAssertHandler(AssertHandler handler) noexcept;

/// Reports a failed check through the installed handler; never returns normally.
[[noreturn]] void AssertFailed(const char* condition, const char* message, const SourceLocation& where);

}  // namespace Zelto

// NOLINTBEGIN(cppcoreguidelines-macro-usage): the condition's text and the caller's place need a macro.
#ifdef NDEBUG
#define ZELTO_ASSERT(condition, message) ((void)sizeof((condition) ? 1 : 0))
#else
#define ZELTO_ASSERT(condition, message) \
    ((condition) ? (void)0 : ::Zelto::AssertFailed(#condition, message, ::Zelto::SourceLocation::Current()))
#endif
// NOLINTEND(cppcoreguidelines-macro-usage)
