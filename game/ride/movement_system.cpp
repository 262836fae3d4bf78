/*
 * Advances each rider's stored road fraction, then places its transform from the spline sample
 * there.
 */
#include "game/ride/movement_system.h"

#include "ecs/world/dtime.h"
#include "engine/services/spline_sample.h"
#include "game/ride/ride_feature.h"
#include "game/system_maker.h"

namespace ZeltoGame::Systems {

void MovementSystem::Update() {
    if (levelState->levelFailed) {
        active = false;
        return;
    }
    for (const int i : *movingPlayerFilter) {
        Components::MovementComp& movement = movingPlayerFilter->Get3(i);
        // The new fraction is stored before sampling, so the position belongs to this frame. At
        // speed 5 and a 0.02 s frame, Travel is asked for 0.1 units.
        movement.splinePos =
            movement.spline->Travel(movement.splinePos, movement.speed * Zelto::Ecs::DTime::deltaTime);
        const Engine::SplineSample sample = movement.spline->Evaluate(movement.splinePos);
        movingPlayerFilter->Get2(i).transform->SetPosition(sample.position + sample.up * (RoadHeight * 0.5f));
    }
}

}  // namespace ZeltoGame::Systems

namespace ZeltoGame {

// constinit guarantees constant initialisation, so the maker is ready before any dynamic
// initialiser runs.
constinit const SystemMaker MovementSystemMaker = SystemMaker::Of<Systems::MovementSystem>();

}  // namespace ZeltoGame
