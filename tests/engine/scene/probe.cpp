/*
 * Backs the test behaviours with shared state: a live count kept by constructors and destructor, a
 * hook run from Awake, and the lines that callbacks append to Calls().
 */
#include "tests/engine/scene/probe.h"

#include "engine/assets/type_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "tests/engine/scene/recorder.h"
#include "tests/support/test_resets.h"

namespace Engine::Testing {
namespace {

int live = 0;

const bool Registered = Zelto::TestSupport::ResetBeforeEachTest([] { Probe::AwakeHook() = nullptr; });

}  // namespace

Probe::Probe() {
    ++live;
}

Probe::Probe(std::string label) : label(std::move(label)) {
    ++live;
}

Probe::~Probe() {
    --live;
}

int Probe::Live() noexcept {
    return live;
}

// A static inside the function exists from the first call on, whatever order files are initialised
// in.
std::function<void(Probe&)>& Probe::AwakeHook() {
    static std::function<void(Probe&)> hook;
    return hook;
}

void Probe::Awake() {
    Record("Awake");
    if (AwakeHook()) {
        AwakeHook()(*this);
    }
}

void Probe::Record(std::string_view callback) const {
    Calls().push_back(label + "." + std::string(callback));
}

void Linker::Awake() {
    Probe::Awake();
    // An empty probe counts as outside.
    const bool inScene = probe && probe->sceneObject()->scene();
    Calls().push_back(label + " sees " + (probe ? probe->label : "nothing") +
                      (inScene ? " in the scene" : " outside"));
}

void Linker::OnDestroy() {
    Probe::OnDestroy();
    // Two Linkers may hold each other, and dropping these Refs breaks that loop.
    probe = nullptr;
    peer = nullptr;
}

void RegisterProbeTypes() {
    TypeRegistry::Register<Probe>("Probe");
    TypeRegistry::Register<Linker>("Linker");
}

std::string FixtureAssets() {
    return ZELTO_FIXTURES_DIR "/engine_scene";
}

}  // namespace Engine::Testing
