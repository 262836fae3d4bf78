#pragma once

namespace ZeltoGame {

class SystemMaker;

/// Registers the behaviours of the level end and progression (the finish, the end requests, scene loading)
/// with Engine::TypeRegistry; part of RegisterTypes.
void RegisterLevelTypes();

/// The makers of the systems of the level end and progression, which the level schedule names; each is
/// defined beside its system.
extern const SystemMaker FinishSystemMaker;
extern const SystemMaker PrototypeSystemMaker;

/// The makers of the integration's and the tween library's systems, which every level runs; defined in
/// levels_feature.cpp.
extern const SystemMaker LevelLoadingSystemMaker;
extern const SystemMaker CallLaterSystemMaker;
extern const SystemMaker RawInputSystemMaker;
extern const SystemMaker CollisionSystemMaker;
extern const SystemMaker TriggerSystemMaker;
extern const SystemMaker TweenSystemMaker;
extern const SystemMaker DestroySystemMaker;

}  // namespace ZeltoGame
