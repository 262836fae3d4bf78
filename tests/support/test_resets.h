#pragma once

#include <functional>

namespace Zelto::TestSupport {

/// Registers a reset of process-wide state that runs before every test of the program, so that
/// tests do not depend on the order they run in. Call it from a namespace-scope initialiser:
///   const bool registered = Zelto::TestSupport::ResetBeforeEachTest([] { DTime::ResetForTests(); });
bool ResetBeforeEachTest(std::function<void()> reset);

}  // namespace Zelto::TestSupport
