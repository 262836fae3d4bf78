#pragma once

#include "engine/render/gizmo_sink.h"

namespace Engine {

/// Implemented by behaviours that draw development gizmos (paths, boxes, spheres...): DrawGizmos
/// calls OnDrawGizmos on every enabled one on an active object, in scene order.
///
///   class PathTest final : public Engine::Behaviour, public Engine::GizmoDrawer {
///       void OnDrawGizmos(Engine::GizmoSink& sink) override;
///   };
class GizmoDrawer {
  public:
    GizmoDrawer(const GizmoDrawer&) = delete;
    GizmoDrawer& operator=(const GizmoDrawer&) = delete;

    virtual void OnDrawGizmos(GizmoSink& sink) = 0;

  protected:
    GizmoDrawer() = default;
    ~GizmoDrawer() = default;
};

/// The gizmo pass: every enabled GizmoDrawer on an object active in the hierarchy draws into `sink`,
/// in scene order (loaded scenes, then the kept scene; depth first; attach order). Each starts with
/// the colour white and the identity matrix. An exception from one is logged and the pass goes on.
void DrawGizmos(GizmoSink& sink);

}  // namespace Engine
