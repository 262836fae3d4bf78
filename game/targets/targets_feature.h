#pragma once

namespace ZeltoGame {

class SystemMaker;

/// Registers the behaviours of the targets (houses, citizens, bottles, barriers and their buttons, obstacles,
/// markers) with Engine::TypeRegistry; part of RegisterTypes.
void RegisterTargetTypes();

/// The makers of the systems of the targets, which the level schedule names; each is defined
/// beside its system.
extern const SystemMaker TargetPlatformSystemMaker;
extern const SystemMaker HouseSystemMaker;
extern const SystemMaker BottleInteractionSystemMaker;
extern const SystemMaker PointerSystemMaker;
extern const SystemMaker PhysicsObstacleSystemMaker;
extern const SystemMaker TargetCitizenSystemMaker;
extern const SystemMaker CameraFadeAwaySystemMaker;

}  // namespace ZeltoGame
