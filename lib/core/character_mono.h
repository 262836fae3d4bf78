#pragma once

#include "engine/scene/behaviour.h"

namespace ZeltoLib::Mono {

/// A plain behaviour with no members, available to character objects; scene files name it
/// "CharacterMono".
class CharacterMono : public Engine::Behaviour {};

}  // namespace ZeltoLib::Mono
