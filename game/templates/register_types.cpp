/*
 * Fills the engine's type registry with the gameplay template behaviours. Each call ties a class
 * to a string name, and the classes whose scene data needs checking also hand over their
 * FillFromFile function. The names are plain literals, so renaming a class in C++ leaves its
 * registered name as it was.
 */
#include "game/templates/register_types.h"

#include "engine/assets/type_registry.h"
#include "game/templates/grid/grid_position_serialized.h"
#include "game/templates/grid/grid_serialized.h"
#include "game/templates/grid/grid_test_controller.h"
#include "game/templates/path/path.h"
#include "game/templates/path/path_test.h"
#include "game/templates/periodic/periodic_movement_test_controller.h"
#include "game/templates/periodic/periodic_rotation_serialized.h"
#include "game/templates/periodic/periodic_translate_serialized.h"
#include "game/templates/spline/bezier_spline.h"
#include "game/templates/spline/spline_walker_test.h"

namespace ZeltoGame::Templates {

void RegisterTypes() {
    using Engine::TypeRegistry;
    // The check is passed by address and does not run here.
    TypeRegistry::Register<Grid::GridSerialized>("GridSerialized", &Grid::GridSerialized::FillFromFile);
    TypeRegistry::Register<GridPositionSerialized>("GridPositionSerialized",
                                                   &GridPositionSerialized::FillFromFile);
    // Registered by name alone, with no check function.
    TypeRegistry::Register<Grid::GridTestController>("GridTestController");

    // The first Path is the namespace and the second the class, so the function's address needs
    // both before its own name.
    TypeRegistry::Register<Path::Path>("Path", &Path::Path::FillFromFile);
    TypeRegistry::Register<Path::PathTest>("PathTest", &Path::PathTest::FillFromFile);

    TypeRegistry::Register<Spline::BezierSpline>("BezierSpline", &Spline::BezierSpline::FillFromFile);
    TypeRegistry::Register<Spline::SplineWalkerTest>("SplineWalkerTest",
                                                     &Spline::SplineWalkerTest::FillFromFile);

    using namespace PeriodicMovement;
    // The using directive above allows the short names from here on; it ends with this function's
    // scope.
    TypeRegistry::Register<PeriodicTranslateSerialized>("PeriodicTranslateSerialized",
                                                        &PeriodicTranslateSerialized::FillFromFile);
    TypeRegistry::Register<PeriodicRotationSerialized>("PeriodicRotationSerialized",
                                                       &PeriodicRotationSerialized::FillFromFile);
    TypeRegistry::Register<PeriodicMovementTestController>("PeriodicMovementTestController");
}

}  // namespace ZeltoGame::Templates
