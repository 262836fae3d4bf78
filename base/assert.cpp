#include "base/assert.h"

#include <cstdio>
#include <cstdlib>

namespace Zelto {
namespace {

void PrintAndAbort(const char* condition, const char* message, const SourceLocation& where) {
    std::fprintf(stderr, "%s:%u: %s: check failed: %s (%s)\n", where.fileName(),
                 static_cast<unsigned>(where.line()), where.functionName(), message, condition);
    std::abort();
}

AssertHandler& Handler() noexcept {
    static AssertHandler handler = &PrintAndAbort;
    return handler;
}

}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) noexcept {
    AssertHandler previous = Handler();
    Handler() = handler != nullptr ? handler : &PrintAndAbort;
    return previous;
}

void AssertFailed(const char* condition, const char* message, const SourceLocation& where) {
    Handler()(condition, message, where);
    // A handler that returns has not stopped the caller from going on past a broken precondition.
    std::abort();
}

}  // namespace Zelto
