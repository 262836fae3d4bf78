#pragma once

#include "engine/scene/behaviour.h"

/// The boot scene's behaviour: when it wakes it reads the save data, before anything asks for a
/// setting, makes the vibration manager (which survives every scene load and applies the vibration
/// setting to the haptics), and loads the level the stored progress names.
class Preload final : public Engine::Behaviour {
  protected:
    void Awake() override;
};
