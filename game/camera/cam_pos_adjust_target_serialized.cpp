/*
 * Turns a scene object into a box for the adjusted camera, and draws a gizmo from the same
 * position and size.
 */
#include "game/camera/cam_pos_adjust_target_serialized.h"

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/scene/transform.h"
#include "game/camera/cam_pos_adjust_target_comp.h"

namespace ZeltoGame::CameraSystems {

void CamPosAdjustTargetSerialized::AddComponent(Zelto::Ecs::Entity entity, Zelto::Ecs::World& /*world*/) {
    // The position is read once, so the stored box does not follow later moves.
    entity.AddComponent<CamPosAdjustTargetComp>().bounds = Engine::Bounds(transform()->position(), boxSize);
}

void CamPosAdjustTargetSerialized::OnDrawGizmos(Engine::GizmoSink& sink) {
    sink.SetColor(Engine::Color::green);
    sink.DrawWireCube(transform()->position(), boxSize);
}

}  // namespace ZeltoGame::CameraSystems
