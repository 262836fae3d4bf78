/*
 * Connects the services to the engine: Install hands over a callback that registers Spline
 * together with its check, and Reset restores the static state.
 */
#include "engine/services/services_module.h"

#include "engine/assets/errors.h"
#include "engine/assets/type_registry.h"
#include "engine/services/analytics.h"
#include "engine/services/haptics.h"
#include "engine/services/spline.h"

namespace Engine {
namespace {

void CheckSpline(Spline& spline) {
    // The curve has one segment fewer than points, so two points give one segment and a single
    // point none.
    if (spline.points.size() < 2) {
        throw ContentError("points", "a spline needs at least two points");
    }
}

void RegisterServiceTypes() {
    TypeRegistry::Register<Spline>("Spline", &CheckSpline);
}

}  // namespace

void ServicesModule::Install(ModuleSetup& setup) {
    setup.RegisterTypes(&RegisterServiceTypes);
}

void ServicesModule::Reset() {
    Analytics::ResetForTests();
    Haptics::ResetForTests();
}

}  // namespace Engine
