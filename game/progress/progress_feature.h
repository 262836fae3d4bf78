#pragma once

namespace ZeltoGame {

class SystemMaker;

/// Registers the behaviours of progress and the HUD (the score's floating texts and the progress bar) with
/// Engine::TypeRegistry; part of RegisterTypes.
void RegisterProgressTypes();

/// The makers of the systems of progress and the HUD, which the level schedule names; each is defined
/// beside its system.
extern const SystemMaker PlayerUISystemMaker;

}  // namespace ZeltoGame
