/*
 * Creates the tuning object and sorts the marked fields of a manager's systems into three lists by
 * type. A field marked on a base class gives one entry for each system deriving from it.
 */
#include "lib/debug/tune_mono.h"

#include "engine/scene/scene_object.h"

#include <cstdint>

namespace ZeltoLib::Tune {

Engine::Ref<TuneMono> TuneMono::Tune(Zelto::Ecs::SystemManager& systemManager) {
    const Engine::Ref<Engine::SceneObject> object = Engine::SceneObject::Create("--- TUNE ---");
    Engine::Ref<TuneMono> tune = object->AddBehaviour<TuneMono>();
    tune->Setup(systemManager);
    return tune;
}

void TuneMono::Setup(Zelto::Ecs::SystemManager& sysManager) {
    systemManager_ = &sysManager;
    for (const std::unique_ptr<Zelto::Ecs::System>& owned : sysManager.systems()) {
        Zelto::Ecs::System& system = *owned;
        for (const FieldInfo& field : TuneAttribute::MarkedFields(system)) {
            if (field.fieldType() == typeid(float)) {
                // The entry copies the field description but only points at the system, so it must
                // not be used once that system is gone.
                floatValues.push_back({field, &system});
            } else if (field.fieldType() == typeid(std::int32_t)) {
                intValues.push_back({field, &system});
            } else if (field.fieldType() == typeid(bool)) {
                boolValues.push_back({field, &system});
            }
        }
    }
}

}  // namespace ZeltoLib::Tune
