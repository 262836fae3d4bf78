#include "ecs/world/dtime.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/screen.h"
#include "engine/physics/physics_module.h"
#include "engine/render/render_module.h"
#include "engine/runtime/engine_module.h"
#include "engine/runtime/frame_loop.h"
#include "engine/ui/ui_module.h"
#include "lib/data/data_manager.h"
#include "lib/debug/tune_attribute.h"
#include "lib/ui/animated_canvas.h"
#include "tests/support/test_resets.h"

namespace {

// The process-wide state this library and the engine under it keep, back to its start before each test.
const bool registered = Zelto::TestSupport::ResetBeforeEachTest([] {
    // The areas the library draws and lays out through, installed once; their state is reset below.
    Engine::InstallModule<Engine::RenderModule>();
    Engine::InstallModule<Engine::UiModule>();
    // Layer names come from the physics settings.
    Engine::InstallModule<Engine::PhysicsModule>();
    Engine::ResetForTests();
    Engine::Files::ResetForTests();
    Engine::Log::ResetForTests();
    Engine::Random::ResetForTests();
    Engine::Screen::ResetForTests();
    ZeltoLib::DataManagement::DataManager::ResetForTests();
    ZeltoLib::Tune::TuneAttribute::ResetForTests();
    ZeltoLib::UI::AnimatedCanvas::ResetForTests();
    Zelto::Ecs::DTime::ResetForTests();
});

}  // namespace
