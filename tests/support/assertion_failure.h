#pragma once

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
