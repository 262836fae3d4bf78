#pragma once

#include "ecs/world/system.h"
#include "ecs/world/system_manager.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "lib/debug/tune_attribute.h"

#include <vector>

namespace ZeltoLib::Tune {

/// Gathers the tunable fields of a system manager's systems onto a scene object, for a tuning panel
/// to show and edit. It reads and writes no value itself.
class TuneMono final : public Engine::Behaviour {
  public:
    /// One marked field of one system.
    struct TunedValue {
        FieldInfo fieldInfo;
        /// The system that owns the value; owned by the manager.
        Zelto::Ecs::System* system;
    };

    /// Makes a scene object "--- TUNE ---" in the active scene with a TuneMono holding the marked
    /// fields of every system of `systemManager`, which must outlive it.
    static Engine::Ref<TuneMono> Tune(Zelto::Ecs::SystemManager& systemManager);

    /// The manager the fields were gathered from.
    [[nodiscard]] Zelto::Ecs::SystemManager* systemManager() const noexcept { return systemManager_; }

    /// Marked fields by type, systems in list order and each system's fields in its type's field order.
    std::vector<TunedValue> floatValues;
    std::vector<TunedValue> intValues;
    std::vector<TunedValue> boolValues;

  private:
    /// Fills the lists once; systems added later are not seen.
    void Setup(Zelto::Ecs::SystemManager& sysManager);

    Zelto::Ecs::SystemManager* systemManager_ = nullptr;
};

}  // namespace ZeltoLib::Tune
