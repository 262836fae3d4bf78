#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace Zelto::TestSupport {

/// What a failed ZELTO_ASSERT throws in the test programs: the shared main installs a handler that
/// throws it, so a test can expect a precondition to fire (EXPECT_THROW(..., AssertionFailure)).
class AssertionFailure : public std::logic_error {
  public:
    explicit AssertionFailure(const std::string& what) : std::logic_error(what) {}
};

}  // namespace Zelto::TestSupport

// NOLINTBEGIN(cppcoreguidelines-macro-usage): a test must return from its own body.
/// Skips the rest of a test that expects ZELTO_ASSERT checks to fire: release builds compile them out.
#ifdef NDEBUG
#define ZELTO_SKIP_WITHOUT_CHECKS() GTEST_SKIP() << "ZELTO_ASSERT checks compile to nothing in release builds"
#else
#define ZELTO_SKIP_WITHOUT_CHECKS() static_cast<void>(0)
#endif
// NOLINTEND(cppcoreguidelines-macro-usage)
