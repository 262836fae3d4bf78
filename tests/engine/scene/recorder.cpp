#include "tests/engine/scene/recorder.h"

#include "engine/core/log.h"
#include "engine/runtime/frame_loop.h"
#include "tests/support/test_resets.h"

namespace Engine::Testing {
namespace {

bool hooksLive = false;

const bool Registered = Zelto::TestSupport::ResetBeforeEachTest([] {
    // The previous test's objects are destroyed here, after its locals are gone: hooks stay quiet.
    hooksLive = false;
    ResetForTests();
    Log::ResetForTests();
    Calls().clear();
    hooksLive = true;
});

}  // namespace

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

void Recorder::Record(std::string_view callback) const {
    Calls().push_back(label + "." + std::string(callback));
    if (hook && hooksLive) {
        hook(callback);
    }
}

}  // namespace Engine::Testing
