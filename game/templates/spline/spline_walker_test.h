#pragma once

#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/render/gizmo_drawer.h"
#include "engine/render/gizmo_sink.h"
#include "engine/scene/behaviour.h"
#include "game/templates/spline/bezier_spline.h"

namespace ZeltoGame::Templates::Spline {

/// Shows a spline walked in equal steps, in the gizmo pass: a red sphere (radius 0.1) at every step
/// with a line to the next, a green one (radius 0.2) at `currentStep`. A step whose chord is longer
/// than the step's arc length + 0.1 logs "Error" and its number (information level).
class SplineWalkerTest final : public Engine::Behaviour, public Engine::GizmoDrawer {
  public:
    /// The spline walked; must be set.
    Engine::Ref<BezierSpline> bezierSpline;
    /// The number of steps over the spline's total length; nothing is drawn for 0 or less.
    int nSteps = 0;
    /// The step highlighted.
    int currentStep = 0;
    ZELTO_REFLECT(SplineWalkerTest, (), (bezierSpline, nSteps, currentStep))

    void OnDrawGizmos(Engine::GizmoSink& sink) override;

    /// The scene loader's check: a walker test needs its spline.
    static void FillFromFile(SplineWalkerTest& test);
};

}  // namespace ZeltoGame::Templates::Spline
