/*
 * Draws a path's walks and closest point as gizmos, with one walker carried through the first
 * three spheres. Nothing is kept between draws: each starts again from the path's first point.
 */
#include "game/templates/path/path_test.h"

#include "engine/assets/errors.h"
#include "engine/input/input.h"
#include "engine/math/color.h"
#include "engine/render/camera.h"
#include "game/templates/path/path_math.h"
#include "lib/math/vec3_math.h"

namespace ZeltoGame::Templates::Path {

void PathTest::OnDrawGizmos(Engine::GizmoSink& sink) {
    constexpr float WalkerRadius = 0.25f;
    const std::vector<Engine::Vector3>& points = path->worldPositions;
    PathWalker walker = PathMath::GetStartWalker(points);
    sink.SetColor(Engine::Color::red);
    sink.DrawSphere(walker.currentPosition, WalkerRadius);

    // Movement beyond the end is lost, so the walk back below starts from the last point: on a
    // path of length 1, walking 4 and then back 0.25 ends at 0.75.
    PathMath::Walk(points, walker, movementDistance);
    sink.SetColor(Engine::Color::green);
    sink.DrawSphere(walker.currentPosition, WalkerRadius);

    PathMath::WalkBack(points, walker, moveBackDistance);
    sink.SetColor(Engine::Color::magenta);
    sink.DrawSphere(walker.currentPosition, WalkerRadius);

    // Without a main camera there is no pointer ray to cut.
    const Engine::Ref<Engine::Camera> camera = Engine::Camera::Main();
    if (!camera) {
        return;
    }
    // Cut in world space, like the path points it is compared with.
    const Engine::Vector3 onGround = ZeltoLib::Math::Vec3Math::RayToPointAtY(
        camera->ScreenPointToRay(Engine::Input::pointerPosition()), 0.0f);
    sink.SetColor(Engine::Color::white);
    sink.DrawWireSphere(PathMath::GetClosestPointOnPath(points, onGround).currentPosition, 0.5f);
}

void PathTest::FillFromFile(PathTest& test) {
    // OnDrawGizmos uses `path` without a test of its own, so an unset one must be stopped here.
    if (!test.path) {
        throw Engine::ContentError("path", "a path test needs the path it shows");
    }
}

}  // namespace ZeltoGame::Templates::Path
