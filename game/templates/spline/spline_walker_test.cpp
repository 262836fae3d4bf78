/*
 * Draws a spline's walk as gizmos and reports steps that jump too far. One walker starts at the
 * spline's start and is advanced in place by Walk, so each step continues from where the previous
 * one ended.
 */
#include "game/templates/spline/spline_walker_test.h"

#include "engine/assets/errors.h"
#include "engine/core/log.h"
#include "engine/math/color.h"

#include <string>

namespace ZeltoGame::Templates::Spline {

using Engine::Vector3;

void SplineWalkerTest::OnDrawGizmos(Engine::GizmoSink& sink) {
    SplineWalker walker = bezierSpline->GetStartWalker();
    sink.SetColor(Engine::Color::red);
    if (nSteps <= 0) {
        return;
    }
    // The early return above keeps this from dividing by zero.
    const float step = bezierSpline->totalLength / static_cast<float>(nSteps);
    for (int i = 0; i < nSteps; ++i) {
        if (i == currentStep) {
            sink.SetColor(Engine::Color::green);
            sink.DrawSphere(walker.currentPos, 0.2f);
            sink.SetColor(Engine::Color::red);
        }
        sink.DrawSphere(walker.currentPos, 0.1f);
        const Vector3 before = walker.currentPos;
        bezierSpline->Walk(walker, step);
        // A chord is never longer than its arc, so a larger distance means the walker overshot;
        // 0.1 is slack. With a step of 2, anything above 2.1 is logged.
        if (Vector3::Distance(before, walker.currentPos) > step + 0.1f) {
            Engine::Log::Info("Error" + std::to_string(i));
        }
        sink.DrawLine(before, walker.currentPos);
    }
}

void SplineWalkerTest::FillFromFile(SplineWalkerTest& test) {
    if (!test.bezierSpline) {
        throw Engine::ContentError("bezierSpline", "a walker test needs the spline it walks");
    }
}

}  // namespace ZeltoGame::Templates::Spline
